/*
 * Computes the final value from the base and the bonus sums, at construction and on every
 * recalculation.
 */
#include "progression/stat/DependantAttribute.hpp"

namespace Orvant::Stat {

DependantAttribute::DependantAttribute(float baseValue, float multiplier)
    : Attribute(baseValue, multiplier) {
  DependantAttribute::Calculate();
}

void DependantAttribute::Calculate() {
  ApplyBonus();
  // Base 100, flat 20, multipliers 0.1 and 0.2: 120 × 1.3 = 156.
  _finalValue = (_baseValue + _bonusValue) * (1 + _bonusMultiplier);
}

}  // namespace Orvant::Stat
