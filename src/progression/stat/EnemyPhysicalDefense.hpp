#pragma once
#include "progression/stat/PhysicalDefense.hpp"

namespace Orvant::Stat {

/// An enemy's physical defence; no rule of its own.
class EnemyPhysicalDefense : public PhysicalDefense {
 public:
  using PhysicalDefense::PhysicalDefense;
};

}  // namespace Orvant::Stat
