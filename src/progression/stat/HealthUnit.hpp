#pragma once
#include "progression/stat/IndependantAttribute.hpp"

namespace Orvant::Stat {

/// An amount of health made of a flat part and a fraction of max health.
class HealthUnit : public IndependantAttribute {
 public:
  using Attribute::GetFinal;
  /// max(0, base + flat bonuses + summed multipliers × `maxHealth`).
  float GetFinal(float maxHealth) override;
};

}  // namespace Orvant::Stat
