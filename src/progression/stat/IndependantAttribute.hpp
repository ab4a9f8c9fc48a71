#pragma once
#include "progression/stat/Attribute.hpp"

namespace Orvant::Stat {

/// Final value = base + flat bonuses + summed multipliers (the multipliers are plain
/// addends). Its BaseValue and Multiplier read the bonus sums.
class IndependantAttribute : public Attribute {
 public:
  IndependantAttribute();
  void Calculate() override;

  float BaseValue() const override { return _bonusValue; }
  float Multiplier() const override { return _bonusMultiplier; }
  float BonusMultiplier() const { return _bonusMultiplier; }
  /// Stores the sum without recalculating.
  void SetBonusMultiplier(float value) { _bonusMultiplier = value; }
};

}  // namespace Orvant::Stat
