/*
 * Passes each fixed step on to the shared PhysicsWorld.
 */
#include "engine/physics/PhysicsSystem.hpp"

#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

void PhysicsSystem::FixedStep(float dt) {
  PhysicsWorld::Get().Step(dt);
}

}  // namespace engine
