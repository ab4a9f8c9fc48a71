/*
 * Parses an item text whose amount grows in steps, from three or four parts.
 */
#include "progression/ItemValueGrowup.hpp"

#include "gamedata/RowReader.hpp"
#include "profile/Item.hpp"

std::optional<ItemValueGrowup> ItemValueGrowup::Parse(std::string_view text) {
  const auto parts = Item::SplitParts(text);
  if (parts.size() != 3 && parts.size() != 4) return std::nullopt;
  const auto type = ParseTypeResources(parts[0]);
  if (!type) return std::nullopt;
  const auto id = Item::ParseId(*type, parts[1]);
  const auto first = RowReader::ParseInt(parts[2]);
  // Without a fourth part the step is 0 and the amount stays at its base. With base 100 and step
  // 20, GetValueGrowUp(3) gives 160.
  const auto second = parts.size() == 4 ? RowReader::ParseInt(parts[3]) : std::optional<int>(0);
  if (!id || !first || !second) return std::nullopt;
  ItemValueGrowup out;
  out.type = *type;
  out.id = *id;
  out.valueGrowup = {*first, *second};
  return out;
}
