#pragma once
#include "engine/core/Math.hpp"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace app {

/// A new object under `parent`, at `pos` in the parent's space.
engine::GameObject* Child(engine::Transform* parent, const char* name, engine::Vector3 pos = {});

/// A one-shot burst of world-unit particles on the effects layer, started whenever the
/// object is switched on: `count` of them fly out all round at up to `speed`, `size` big,
/// fading from `from` to `to` over up to `life` seconds.
engine::ParticleSystem* Burst(engine::GameObject* go, int count, float speed, float size,
                              engine::Color from, engine::Color to, float gravity,
                              const char* sprite, int order, float life = 0.5f);

}  // namespace app
