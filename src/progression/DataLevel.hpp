#pragma once
#include "profile/Item.hpp"

/// A hero's figures at one stored level and the price of reaching that level.
struct DataLevel {
  float NextExp = 0;
  float HpMax = 0;
  float Attack = 0;
  float SpeedAttack = 0;
  float Crit = 0;
  float CritRate = 0;
  int MaxStamina = 0;
  Item ItemUpgrade;
};
