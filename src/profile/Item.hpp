#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "profile/TypeResources.hpp"

/// A reward or a price: what kind, which one, how many.
/// Tables write it as "Type:id:amount", e.g. "Resources:Gold:500" or "Materials:3:10".
struct Item {
  TypeResources type = TypeResources::None;
  int id = -1;
  int value = -1;

  Item() = default;
  Item(TypeResources t, int i, int v) : type(t), id(i), value(v) {}
  Item(TypeResourcesValue currency, int amount)
      : type(TypeResources::Resources), id(static_cast<int>(currency)), value(amount) {}

  /// Reads the text form; none when the parts do not match.
  static std::optional<Item> Parse(std::string_view text);
  /// Reads the id part for `type`: a number, or for `Resources` also a currency name.
  static std::optional<int> ParseId(TypeResources type, std::string_view text);
  /// Splits on ':' and trims spaces around each part.
  static std::vector<std::string_view> SplitParts(std::string_view text);

  /// The text form; a known currency id is written by name ("Resources:Gem:20").
  std::string ToString() const;

  bool operator==(const Item&) const = default;
};
