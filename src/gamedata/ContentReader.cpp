/*
 * Cuts plain text into lines and fields and reads number pairs from single cells. The pair readers
 * use `parts[0]` unchecked, which relies on Split giving at least one piece even for empty text.
 */
#include "gamedata/ContentReader.hpp"

#include "gamedata/RowReader.hpp"

std::vector<std::string_view> ContentReader::ReadLineContent(std::string_view content) {
  return RowReader::Split(content, '\n');
}

std::vector<std::string_view> ContentReader::ReadValInContent(std::string_view line) {
  return RowReader::Split(RowReader::Trim(line), ',');
}

engine::Vector2Int ContentReader::ReadVector2Int(std::string_view text, char separator) {
  const auto parts = RowReader::Split(RowReader::Trim(text), separator);
  const auto a = RowReader::ParseInt(parts[0]);
  if (parts.size() == 1) return a ? engine::Vector2Int{*a, *a} : engine::Vector2Int{};
  // Every piece must be a number, even the ones past the second.
  for (auto part : parts)
    if (!RowReader::ParseInt(part)) return {};
  // The loop has parsed every piece, so both values exist: "4~9" gives (4, 9), while "4~9~x" has
  // already returned (0, 0).
  return {*a, *RowReader::ParseInt(parts[1])};
}

std::optional<engine::Vector2> ContentReader::ReadValRandom(std::string_view text) {
  const auto parts = RowReader::Split(RowReader::Trim(text), '~');
  const auto x = RowReader::ParseFloat(parts[0]);
  if (!x) return std::nullopt;
  // "1~2~3" ends here as (1, 1); its later pieces are not even parsed.
  if (parts.size() != 2) return engine::Vector2{*x, *x};
  const auto y = RowReader::ParseFloat(parts[1]);
  if (!y) return std::nullopt;
  return engine::Vector2{*x, *y};
}
