#pragma once
#include "profile/ItemAccessories.hpp"

/// An entry that does not stack: one entry per piece, count 1.
struct ItemDistinc : ItemAccessories {
  static constexpr bool kStacks = false;
  ItemDistinc() { count = 1; }
};
