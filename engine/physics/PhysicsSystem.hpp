#pragma once
#include "engine/core/Application.hpp"

namespace engine {

/// Steps the physics world once per fixed step and delivers its contact callbacks.
class PhysicsSystem final : public Subsystem {
 public:
  void FixedStep(float dt) override;
};

}  // namespace engine
