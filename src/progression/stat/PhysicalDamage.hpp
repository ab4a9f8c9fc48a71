#pragma once
#include "progression/stat/DependantAttribute.hpp"

namespace Orvant::Stat {

/// A character's physical damage.
class PhysicalDamage : public DependantAttribute {
 public:
  using DependantAttribute::DependantAttribute;
};

}  // namespace Orvant::Stat
