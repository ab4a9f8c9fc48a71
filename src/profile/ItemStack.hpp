#pragma once
#include "profile/ItemAccessories.hpp"

/// An entry that stacks: one entry holds any count of its item.
struct ItemStack : ItemAccessories {
  static constexpr bool kStacks = true;
  void Add(int n) { count += n; }
  /// No lower bound; the store removes an entry that reaches 0.
  void Sub(int n) { count -= n; }
};
