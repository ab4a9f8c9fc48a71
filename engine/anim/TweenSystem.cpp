/*
 * Passes each frame's scaled and unscaled time to every running tween.
 */
#include "engine/anim/TweenSystem.hpp"

#include "engine/anim/Tween.hpp"
#include "engine/core/Time.hpp"

namespace engine {

void TweenSystem::AfterUpdate() {
  Tween::UpdateAll(Time::deltaTime, Time::unscaledDeltaTime);
}

}  // namespace engine
