/*
 * Puts the static frame clocks back to the same values their declarations in the header start
 * with.
 */
#include "engine/core/Time.hpp"

namespace engine {

void Time::Reset() {
  deltaTime = unscaledDeltaTime = 0;
  timeScale = 1;
  time = unscaledTime = realtimeSinceStartup = 0;
  fixedDeltaTime = fixedUnscaledDeltaTime = 0.02f;
  maximumDeltaTime = 0.1f;
  maxFixedStepsPerFrame = 4;
  frameCount = 0;
  inFixedTimeStep = false;
}

}  // namespace engine
