/*
 * Parses a four-part item text into an item with a rate, giving nullopt on a malformed part.
 */
#include "progression/ItemRate.hpp"

#include "gamedata/RowReader.hpp"

std::optional<ItemRate> ItemRate::Parse(std::string_view text) {
  const auto parts = Item::SplitParts(text);
  if (parts.size() != 4) return std::nullopt;
  const auto type = ParseTypeResources(parts[0]);
  if (!type) return std::nullopt;
  const auto id = Item::ParseId(*type, parts[1]);
  const auto value = RowReader::ParseInt(parts[2]);
  // The rate is read as a float, so fractions are accepted, while the amount must be an integer.
  const auto rate = RowReader::ParseFloat(parts[3]);
  if (!id || !value || !rate) return std::nullopt;
  return ItemRate(Item(*type, *id, *value), *rate);
}
