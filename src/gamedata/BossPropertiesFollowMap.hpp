#pragma once
#include "engine/core/Math.hpp"

/// How a map strengthens its boss rounds. A map without authored factors leaves bosses as
/// their level table makes them, at an even accuracy.
struct BossPropertiesFollowMap {
  float increaseHP = 1;
  float increaseDamage = 1;
  engine::Vector2 increaseAccuracyAndMaxRate{0.5f, 0.5f};  // boss accuracy and its cap
};
