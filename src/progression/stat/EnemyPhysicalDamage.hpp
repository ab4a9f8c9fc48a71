#pragma once
#include "progression/stat/PhysicalDamage.hpp"

namespace Orvant::Stat {

/// An enemy's physical damage; no rule of its own.
class EnemyPhysicalDamage : public PhysicalDamage {
 public:
  using PhysicalDamage::PhysicalDamage;
};

}  // namespace Orvant::Stat
