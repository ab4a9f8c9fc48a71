#pragma once
#include "engine/core/Math.hpp"

/// An enemy's figures at one level.
struct DataLevelEnemyElement {
  float HpMax = 0;
  float Attack = 0;
  engine::Vector2 AttackRate;  // shortest and longest wait between shots, seconds
  float Crit = 0;
  float CritRate = 0;
  float ItemDrop = 0;
  float AccuracyRate = 0;  // chance of an aimed shot, 0..1
  float HeadShotRate = 0;
};
