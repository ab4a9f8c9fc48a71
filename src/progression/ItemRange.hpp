#pragma once
#include <functional>
#include <optional>
#include <string_view>

#include "profile/Item.hpp"

/// An item whose amount is drawn from a range: "Type:id:min:max".
struct ItemRange {
  /// Uniform integer in inclusiveMin … exclusiveMax - 1 (the shared random source in the game).
  using IntDraw = std::function<int(int inclusiveMin, int exclusiveMax)>;

  TypeResources type = TypeResources::None;
  int id = -1;
  int min = 0;
  int max = 0;

  static std::optional<ItemRange> Parse(std::string_view text);

  /// The item with an amount from min to max, both included.
  Item GetValueRange(const IntDraw& draw) const { return {type, id, draw(min, max + 1)}; }
  /// The item with amount min + n × max (max read as the step).
  Item GetValueGrowUp(int n) const { return {type, id, min + n * max}; }
};
