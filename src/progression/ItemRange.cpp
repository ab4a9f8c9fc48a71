/*
 * Parses a four-part item text into an amount range, giving nullopt if a part is missing or
 * unreadable.
 */
#include "progression/ItemRange.hpp"

#include "gamedata/RowReader.hpp"

std::optional<ItemRange> ItemRange::Parse(std::string_view text) {
  const auto parts = Item::SplitParts(text);
  if (parts.size() != 4) return std::nullopt;
  const auto type = ParseTypeResources(parts[0]);
  if (!type) return std::nullopt;
  // The type is settled first because ParseId needs it to read the id part.
  const auto id = Item::ParseId(*type, parts[1]);
  const auto lo = RowReader::ParseInt(parts[2]);
  const auto hi = RowReader::ParseInt(parts[3]);
  if (!id || !lo || !hi) return std::nullopt;
  ItemRange out;
  out.type = *type;
  out.id = *id;
  out.min = *lo;
  out.max = *hi;
  return out;
}
