#pragma once
#include "progression/stat/Attribute.hpp"

namespace Orvant::Stat {

/// Final value = (base + flat bonuses) × (1 + summed multipliers): the multipliers add to
/// each other and scale the total once.
class DependantAttribute : public Attribute {
 public:
  DependantAttribute(float baseValue, float multiplier);
  void Calculate() override;
};

}  // namespace Orvant::Stat
