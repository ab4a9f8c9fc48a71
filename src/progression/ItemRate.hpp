#pragma once
#include <optional>
#include <string_view>

#include "profile/Item.hpp"

/// An item with a weight or drop chance: "Type:id:amount:rate".
struct ItemRate : Item {
  float rate = 0;

  ItemRate() = default;
  ItemRate(Item item, float r) : Item(item), rate(r) {}

  static std::optional<ItemRate> Parse(std::string_view text);
};
