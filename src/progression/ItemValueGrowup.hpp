#pragma once
#include <optional>
#include <string_view>

#include "profile/TypeResources.hpp"
#include "progression/ValueDuo.hpp"

/// An amount that grows by a fixed step: "Type:id:base[:step]".
struct ItemValueGrowup {
  TypeResources type = TypeResources::None;
  int id = -1;
  ValueDuo valueGrowup;

  static std::optional<ItemValueGrowup> Parse(std::string_view text);

  int BaseValue() const { return valueGrowup.firstValue; }
  /// base + n × step.
  int GetValueGrowUp(int n) const { return valueGrowup.firstValue + n * valueGrowup.secondValue; }
};
