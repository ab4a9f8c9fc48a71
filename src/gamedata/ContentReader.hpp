#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"

/// The plain comma reader of the stage and star-reward files, and the small pair readers
/// that table cells use ("4~9", "1.5~2").
class ContentReader {
 public:
  /// Splits on LF only; a CR stays at the end of its line.
  static std::vector<std::string_view> ReadLineContent(std::string_view content);
  /// Trims white space at both ends, then splits on ','. No quote or '|' handling.
  static std::vector<std::string_view> ReadValInContent(std::string_view line);
  /// "a" gives (a, a); "a<sep>b…" gives (a, b); anything unparsable gives (0, 0).
  static engine::Vector2Int ReadVector2Int(std::string_view text, char separator);
  /// "x" gives (x, x); exactly "x~y" gives (x, y); more parts give (x, x). None when a part
  /// that is read is not a number.
  static std::optional<engine::Vector2> ReadValRandom(std::string_view text);
};
