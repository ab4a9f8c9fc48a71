/*
 * Adds base, flat bonuses and multipliers into one value, calling ApplyBonus before it reads the
 * sums.
 */
#include "progression/stat/IndependantAttribute.hpp"

namespace Orvant::Stat {

IndependantAttribute::IndependantAttribute() : Attribute(0, 0) {
  IndependantAttribute::Calculate();
}

void IndependantAttribute::Calculate() {
  ApplyBonus();
  _finalValue = _baseValue + _bonusValue + _bonusMultiplier;
}

}  // namespace Orvant::Stat
