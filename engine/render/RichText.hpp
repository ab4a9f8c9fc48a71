#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

class Sprite;

/// One styled piece of rich text: a run of text, an inline icon or a line break.
struct RichRun {
  enum class Kind { Text, Sprite, Break };
  Kind kind = Kind::Text;
  std::string text;
  std::optional<Color> color;  // none: the label's colour
  float size = 0;              // 0: the label's size; else in the label's units
  float scale = 1;             // from <size=N%>
  bool bold = false;
  bool italic = false;
  int sprite = -1;
  bool operator==(const RichRun&) const = default;
};

/// Rich text: parses <color=#RRGGBB[AA]> / <color=name>, <size=N> / <size=N%>, <b>, <i>,
/// <sprite=N>, <br> and line breaks, nested; a tag it does not understand stays as text.
/// Lays runs out into lines with word wrap, and draws them.
class RichText {
 public:
  static std::vector<RichRun> Parse(std::string_view source);
  /// The same, written over the runs `out` holds (their text storage kept).
  static void Parse(std::string_view source, std::vector<RichRun>& out);
  /// "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name (red, orange, lime, ...).
  static std::optional<Color> ParseColor(std::string_view text);
  /// Text with the tags removed (icons and breaks dropped / kept as '\n').
  static std::string PlainText(const std::vector<RichRun>& runs);

  struct Style {
    float size = 32;      // pixels
    float unitScale = 1;  // pixels per unit of a <size=N> tag
    Color color = Color::white();
    bool bold = false;
    float wrapWidth = 0;    // pixels; 0 does not wrap
    float lineSpacing = 1;  // multiple of the line height
    int align = 0;          // 0 left, 1 centre, 2 right
  };
  /// A positioned piece, relative to the top-left of the text block (pixels).
  struct Piece {
    RichRun::Kind kind = RichRun::Kind::Text;
    std::string text;
    Vector2 position;
    Vector2 size;
    Color color;
    int px = 0;
    int style = 0;
    int sprite = -1;
  };
  struct Layout {
    std::vector<Piece> pieces;
    Vector2 size;
    int lines = 0;
  };
  static Layout Arrange(const std::vector<RichRun>& runs, const Style& style);
  /// The same, written over the pieces `out` holds (their text storage kept).
  static void Arrange(const std::vector<RichRun>& runs, const Style& style, Layout& out);
  /// Resizes a list of runs or pieces, handing the text storage of the ones dropped to the
  /// ones added later (by any list), so layouts that take turns do not allocate again.
  static void Resize(std::vector<RichRun>& runs, size_t n);
  static void Resize(std::vector<Piece>& pieces, size_t n);
  /// Draws a layout with its top-left at `origin`; icons come from `icons` by index.
  /// With `solid` set, every piece is drawn in that colour (outlines, shadows).
  static void Draw(const Layout& layout, Vector2 origin,
                   const std::vector<std::shared_ptr<Sprite>>& icons, float alpha = 1,
                   const Color* solid = nullptr);
};

}  // namespace engine
