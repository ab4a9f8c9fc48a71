#pragma once
#include "progression/stat/DependantAttribute.hpp"

namespace Orvant::Stat {

/// A character's physical defence: it takes its final value off an incoming damage figure.
class PhysicalDefense : public DependantAttribute {
 public:
  using Attribute::GetFinal;
  using DependantAttribute::DependantAttribute;
  /// `damage` − defence, with no floor: the result can be 0 or negative.
  float GetFinal(float damage) override { return damage - _finalValue; }
};

}  // namespace Orvant::Stat
