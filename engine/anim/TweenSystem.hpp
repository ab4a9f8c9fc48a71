#pragma once
#include "engine/core/Application.hpp"

namespace engine {

/// Runs the tweens after the components' LateUpdate, on game or real time as each asks.
class TweenSystem final : public Subsystem {
 public:
  void AfterUpdate() override;
};

}  // namespace engine
