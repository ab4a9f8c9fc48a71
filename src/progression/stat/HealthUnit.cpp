/*
 * Turns a unit's bonuses into an amount of health, never below zero.
 */
#include "progression/stat/HealthUnit.hpp"

#include <algorithm>

namespace Orvant::Stat {

float HealthUnit::GetFinal(float maxHealth) {
  return std::max(0.0f, _baseValue + _bonusValue + _bonusMultiplier * maxHealth);
}

}  // namespace Orvant::Stat
