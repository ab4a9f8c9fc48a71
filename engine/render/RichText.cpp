/*
 * Turns text with inline tags into styled runs, lays the runs out as positioned pieces, and paints
 * those pieces. Parse splits the source wherever the look changes, Arrange measures and wraps the
 * runs and joins what it can into few pieces, and Draw sends each piece to the font or the
 * painter. Parse and Arrange work in static buffers and share one pool of spare strings, so their
 * calls must not overlap. Markup that cannot be understood stays in the text as written.
 */
#include "engine/render/RichText.hpp"

#include <charconv>
#include <cmath>
#include <utility>

#include "engine/render/Font.hpp"
#include "engine/render/Painter.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/TextRoom.hpp"

namespace engine {

namespace {

struct NamedColor {
  const char* name;
  uint32_t rgba;
};
// Colours are packed as red, green, blue, alpha from the top byte down: orange, 0xFFA500FF, is
// 255, 165, 0, 255. Names must be lower case, because ParseColor lowers its input before
// comparing.
constexpr NamedColor kNamed[] = {
    {"aqua", 0x00FFFFFF},    {"black", 0x000000FF},   {"blue", 0x0000FFFF},
    {"brown", 0xA52A2AFF},   {"cyan", 0x00FFFFFF},    {"darkblue", 0x0000A0FF},
    {"fuchsia", 0xFF00FFFF}, {"gold", 0xFFD700FF},    {"green", 0x008000FF},
    {"grey", 0x808080FF},    {"gray", 0x808080FF},    {"lightblue", 0xADD8E6FF},
    {"lime", 0x00FF00FF},    {"magenta", 0xFF00FFFF}, {"maroon", 0x800000FF},
    {"navy", 0x000080FF},    {"olive", 0x808000FF},   {"orange", 0xFFA500FF},
    {"pink", 0xFFC0CBFF},    {"purple", 0x800080FF},  {"red", 0xFF0000FF},
    {"silver", 0xC0C0C0FF},  {"teal", 0x008080FF},    {"white", 0xFFFFFFFF},
    {"yellow", 0xFFFF00FF},
};

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Lower(std::string_view s) {
  std::string o(s);
  for (char& c : o) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return o;
}

// Strips spaces and both kinds of quote in any mix and number, so a tag value may be written bare
// or quoted. The result still points into the caller's characters.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '"' || s.front() == '\''))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '"' || s.back() == '\'')) s.remove_suffix(1);
  return s;
}

// The whole string has to be a number: "12px" fails because characters are left over. The finite
// check turns away "inf" and "nan", which from_chars accepts.
bool ParseFloat(std::string_view s, float& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

bool ParseInt(std::string_view s, int& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

struct SizeEntry {
  float size;
  float scale;
};

// Text storage of runs and pieces a layout no longer needs, for the next one that needs
// more: a label's texts take turns in its kept layouts, and a layout with fewer pieces
// than the last would otherwise drop the room the next longer one needs again.
constexpr size_t kSpareTexts = 256;
std::vector<std::string>& SpareTexts() {
  static std::vector<std::string> spare;
  return spare;
}

// Before shrinking, moves the strings of the items about to go into the spare pool, until it holds
// kSpareTexts; after growing, hands pooled strings to the new items. Strings no larger than the
// built-in small buffer are left out, since they own no heap storage worth keeping.
template <typename T>
void ResizeKeepingText(std::vector<T>& items, size_t n) {
  std::vector<std::string>& spare = SpareTexts();
  for (size_t i = n; i < items.size() && spare.size() < kSpareTexts; ++i)
    if (items[i].text.capacity() > std::string().capacity()) {
      if (spare.capacity() < kSpareTexts) spare.reserve(kSpareTexts);
      spare.push_back(std::move(items[i].text));
    }
  const size_t old = items.size();
  // Lists grow one item at a time as a text is read; room for a few at once.
  if (n > items.capacity()) items.reserve(std::max<size_t>(n, 4));
  items.resize(n);
  for (size_t i = old; i < n && !spare.empty(); ++i) {
    items[i].text = std::move(spare.back());
    // Drops the former owner's characters but keeps their storage, which is what the pool is for.
    items[i].text.clear();
    spare.pop_back();
  }
}

}  // namespace

void RichText::Resize(std::vector<RichRun>& runs, size_t n) {
  ResizeKeepingText(runs, n);
}

void RichText::Resize(std::vector<Piece>& pieces, size_t n) {
  ResizeKeepingText(pieces, n);
}

// Accepts a known name in any case, or # with 3, 6 or 8 hex digits. With three, each digit is
// doubled by the factor 17: #f80 gives 255, 136, 0. All digits are checked before any is
// converted, so the -1 from Hex never enters the arithmetic.
std::optional<Color> RichText::ParseColor(std::string_view t) {
  t = Trim(t);
  if (t.empty()) return std::nullopt;
  if (t[0] == '#') {
    t.remove_prefix(1);
    for (char c : t)
      if (Hex(c) < 0) return std::nullopt;
    auto byte = [&](size_t i) { return static_cast<uint8_t>(Hex(t[i]) * 16 + Hex(t[i + 1])); };
    if (t.size() == 3)
      return Color::FromBytes(static_cast<uint8_t>(Hex(t[0]) * 17),
                              static_cast<uint8_t>(Hex(t[1]) * 17),
                              static_cast<uint8_t>(Hex(t[2]) * 17));
    if (t.size() == 6) return Color::FromBytes(byte(0), byte(2), byte(4));
    if (t.size() == 8) return Color::FromBytes(byte(0), byte(2), byte(4), byte(6));
    return std::nullopt;
  }
  std::string name = Lower(t);
  for (const auto& n : kNamed)
    if (name == n.name)
      return Color::FromBytes(static_cast<uint8_t>(n.rgba >> 24),
                              static_cast<uint8_t>(n.rgba >> 16), static_cast<uint8_t>(n.rgba >> 8),
                              static_cast<uint8_t>(n.rgba));
  return std::nullopt;
}

std::vector<RichRun> RichText::Parse(std::string_view source) {
  std::vector<RichRun> out;
  Parse(source, out);
  return out;
}

// Literal characters collect in `text` and become a run only when the look changes, a break or
// icon comes, or the source ends. Colour and size are stacks, so a closing tag brings back the
// enclosing value; bold and italic are depth counters, so nested pairs must all close before the
// style ends.
void RichText::Parse(std::string_view src, std::vector<RichRun>& out) {
  // The runs are written over the ones `out` holds, keeping their text's room, and the tag
  // stacks are kept between calls: a label's new text reads without allocating.
  static std::vector<Color> colors;
  static std::vector<SizeEntry> sizes;
  static std::string text;
  colors.clear();
  sizes.clear();
  text.clear();
  int bold = 0, italic = 0;
  size_t used = 0;

  // Hands out the next run with the current look. Every field is set because the run may be left
  // over from an earlier text. Another call can reallocate `out`, so the reference must not be
  // held across it.
  auto next = [&]() -> RichRun& {
    if (used == out.size()) Resize(out, used + 1);
    RichRun& r = out[used++];
    r.kind = RichRun::Kind::Text;
    r.text.clear();
    r.color = colors.empty() ? std::nullopt : std::optional<Color>(colors.back());
    r.size = sizes.empty() ? 0.f : sizes.back().size;
    r.scale = sizes.empty() ? 1.f : sizes.back().scale;
    r.bold = bold > 0;
    r.italic = italic > 0;
    r.sprite = -1;
    return r;
  };
  auto flush = [&] {
    if (text.empty()) return;
    // Literal text next to literal text of the same look joins up.
    if (used > 0 && out[used - 1].kind == RichRun::Kind::Text) {
      RichRun& b = out[used - 1];
      const bool sameColor = colors.empty() ? !b.color : (b.color && *b.color == colors.back());
      const float size = sizes.empty() ? 0.f : sizes.back().size;
      const float scale = sizes.empty() ? 1.f : sizes.back().scale;
      if (sameColor && b.size == size && b.scale == scale && b.bold == (bold > 0) &&
          b.italic == (italic > 0)) {
        // In "a<b></b>b" nothing was written in bold, so the second letter matches the look of the
        // first run and the result is a single run "ab".
        AppendText(b.text, text);
        text.clear();
        return;
      }
    }
    AssignText(next().text, text);
    text.clear();
  };
  // Pending text is flushed first, or it would end up after the break.
  auto lineBreak = [&] {
    flush();
    // A break carries no look of its own: it takes the label's.
    RichRun& r = next();
    r.kind = RichRun::Kind::Break;
    r.color.reset();
    r.size = 0;
    r.scale = 1;
    r.bold = r.italic = false;
  };

  size_t i = 0;
  while (i < src.size()) {
    char c = src[i];
    if (c == '\n') {
      lineBreak();
      ++i;
      continue;
    }
    if (c != '<') {
      text += c;
      ++i;
      continue;
    }
    size_t end = src.find('>', i + 1);
    size_t nextOpen = src.find('<', i + 1);
    // A < counts as a tag opening only if a > follows before another <. In "a < b <i>" the first
    // one is plain text and <i> is still recognised.
    if (end == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < end)) {
      text += c;
      ++i;
      continue;
    }
    std::string_view raw = src.substr(i + 1, end - i - 1);
    std::string tag = Lower(raw);
    bool ok = true;
    // Flushes before applying, so the text already read keeps the old look; the other way round it
    // would take on the new one.
    auto change = [&](auto&& apply) {
      flush();
      apply();
    };
    if (tag == "b") {
      change([&] { ++bold; });
    } else if (tag == "/b") {
      // A closing tag with nothing open is refused, which keeps the counter from going below zero
      // and leaves the tag visible.
      if (bold > 0)
        change([&] { --bold; });
      else
        ok = false;
    } else if (tag == "i") {
      change([&] { ++italic; });
    } else if (tag == "/i") {
      if (italic > 0)
        change([&] { --italic; });
      else
        ok = false;
    } else if (tag == "br" || tag == "br/" || tag == "br /") {
      lineBreak();
    } else if (tag.rfind("color=", 0) == 0) {
      auto col = ParseColor(std::string_view(raw).substr(6));
      if (col)
        change([&] { colors.push_back(*col); });
      else
        ok = false;
    } else if (tag == "/color") {
      if (!colors.empty())
        change([&] { colors.pop_back(); });
      else
        ok = false;
    } else if (tag.rfind("size=", 0) == 0) {
      std::string_view v = Trim(std::string_view(tag).substr(5));
      bool percent = !v.empty() && v.back() == '%';
      if (percent) v.remove_suffix(1);
      float n = 0;
      // The same range applies to absolute sizes and percentages: above 0 and up to 1000.
      if (ParseFloat(v, n) && n > 0 && n <= 1000) {
        // Percentages multiply with the enclosing ones, while an absolute size starts again at
        // scale 1. Inside <size=40>, <size=50%> yields size 40 with scale 0.5, and a further
        // <size=50%> makes the scale 0.25.
        SizeEntry e = sizes.empty() ? SizeEntry{0, 1} : sizes.back();
        if (percent)
          e.scale *= n / 100.f;
        else
          e = {n, 1};
        change([&] { sizes.push_back(e); });
      } else {
        ok = false;
      }
    } else if (tag == "/size") {
      if (!sizes.empty())
        change([&] { sizes.pop_back(); });
      else
        ok = false;
    } else if (tag.rfind("sprite=", 0) == 0 || tag.rfind("sprite index=", 0) == 0) {
      // Cutting after the first = serves both spellings of the tag. The index is only checked for
      // being non-negative here; Draw deals with one beyond the icon list.
      std::string_view v = Trim(std::string_view(tag).substr(tag.find('=') + 1));
      int n = -1;
      if (ParseInt(v, n) && n >= 0) {
        flush();
        RichRun& r = next();
        r.kind = RichRun::Kind::Sprite;
        r.sprite = n;
      } else {
        ok = false;
      }
    } else {
      ok = false;
    }
    // Nothing was flushed for a refused tag, so it joins the pending text in place, brackets and
    // original case included.
    if (!ok) text.append(src.substr(i, end - i + 1));
    i = end + 1;
  }
  flush();
  // Cuts off runs left from a longer earlier text; their string storage goes to the spare pool.
  Resize(out, used);
}

// Icons contribute nothing, so positions in this string do not line up with runs that contain
// sprites.
std::string RichText::PlainText(const std::vector<RichRun>& runs) {
  std::string s;
  for (const auto& r : runs) {
    if (r.kind == RichRun::Kind::Text)
      s += r.text;
    else if (r.kind == RichRun::Kind::Break)
      s += '\n';
  }
  return s;
}

namespace {

// A piece of a run that wrapping never splits. It borrows its characters, so the runs must stay
// unchanged while Arrange works; the token lists are cleared at the start of the next call, before
// stale views could be read.
struct Token {
  RichRun::Kind kind;
  std::string_view text;  // into a run's text, or into kSpaces
  bool space = false;
  int px = 0;
  int style = 0;
  Color color;
  int sprite = -1;
  float width = 0, height = 0, ascent = 0;
};

// A line ends where the next one begins, or at the end of the placed list for the last. The break
// height matters only if the line holds no tokens.
struct Line {
  size_t begin = 0;  // first of its tokens in the placed list
  float width = 0;
  float breakHeight = 0;
};

// Spaces and tabs are laid out as spaces; a longer run is taken in several tokens.
constexpr std::string_view kSpaces =
    "                                                                ";

}  // namespace

RichText::Layout RichText::Arrange(const std::vector<RichRun>& runs, const Style& st) {
  Layout out;
  Arrange(runs, st, out);
  return out;
}

// Works in three stages: cut the runs into measured tokens, assign the tokens to lines, then
// position each line and write its pieces. Positions are relative to the block's top left corner,
// with y growing downwards.
void RichText::Arrange(const std::vector<RichRun>& runs, const Style& st, Layout& out) {
  // Lists kept between calls and pieces written over the old ones: laying out a label's
  // new text allocates nothing once they have grown.
  static std::vector<Token> tokens;
  static std::vector<Token> placed;
  static std::vector<Line> lines;
  tokens.clear();
  placed.clear();
  lines.clear();

  // Words, spaces, icons and breaks, each measured in its own font.
  for (const RichRun& r : runs) {
    // Only a size given by a tag is multiplied by unitScale; the style's own size is used as it
    // is. A run of size 40 and scale 0.5 under unitScale 2 comes to 40 pixels.
    float size = (r.size > 0 ? r.size * st.unitScale : st.size) * r.scale;
    int px = std::max(1, static_cast<int>(std::lround(size)));
    int style = ((r.bold || st.bold) ? Font::Bold : 0) | (r.italic ? Font::Italic : 0);
    Color col = r.color.value_or(st.color);
    if (r.kind == RichRun::Kind::Break) {
      tokens.push_back({RichRun::Kind::Break,
                        {},
                        false,
                        px,
                        style,
                        col,
                        -1,
                        0,
                        Font::LineHeight(px, style),
                        Font::Ascent(px, style)});
      continue;
    }
    if (r.kind == RichRun::Kind::Sprite) {
      float h = Font::LineHeight(px, style) * 0.9f;
      tokens.push_back({RichRun::Kind::Sprite,
                        {},
                        false,
                        px,
                        style,
                        col,
                        r.sprite,
                        h,
                        h,
                        Font::Ascent(px, style) * 0.95f});
      continue;
    }
    size_t i = 0;
    const std::string& t = r.text;
    while (i < t.size()) {
      bool sp = t[i] == ' ' || t[i] == '\t';
      size_t j = i;
      // Each token is all blanks or all non-blanks. Blanks take their text from kSpaces, so a tab
      // is as wide as one space, and the length limit keeps the substr within that string.
      while (j < t.size() && ((t[j] == ' ' || t[j] == '\t') == sp) &&
             (!sp || j - i < kSpaces.size()))
        ++j;
      Token k{RichRun::Kind::Text,
              sp ? kSpaces.substr(0, j - i) : std::string_view(t).substr(i, j - i),
              sp,
              px,
              style,
              col,
              -1,
              0,
              0,
              0};
      Vector2 m = Font::Measure(k.text, px, style);
      k.width = m.x;
      // Height and ascent come from the font rather than the measured text, so words of one size
      // and style share a baseline whatever letters they hold.
      k.height = Font::LineHeight(px, style);
      k.ascent = Font::Ascent(px, style);
      tokens.push_back(k);
      i = j;
    }
  }

  // Break into lines at spaces; words glued across runs ("<b>10</b>%") wrap as one.
  lines.push_back({});
  auto dropTrailingSpaces = [&] {
    // Stops at the line's first token, so spaces of an earlier line are not touched. Removing
    // their width too keeps centred and right-aligned lines from being shifted by blanks nobody
    // sees.
    while (placed.size() > lines.back().begin && placed.back().space) {
      lines.back().width -= placed.back().width;
      placed.pop_back();
    }
  };
  auto newLine = [&] {
    // Must come before the new line records placed.size() as its beginning, or that index would
    // point past the shortened list.
    dropTrailingSpaces();
    lines.push_back({placed.size(), 0, 0});
  };
  size_t i = 0;
  while (i < tokens.size()) {
    const Token& t = tokens[i];
    const bool lineEmpty = placed.size() == lines.back().begin;
    if (t.kind == RichRun::Kind::Break) {
      lines.back().breakHeight = std::max(lines.back().breakHeight, t.height);
      newLine();
      ++i;
      continue;
    }
    if (t.space) {
      // Blanks at the start of a line are dropped, so a wrapped line begins with its word. This
      // also removes indentation after an explicit break.
      if (!lineEmpty) {
        lines.back().width += t.width;
        placed.push_back(t);
      }
      ++i;
      continue;
    }
    // Gathers everything up to the next blank or break, icons included, and measures it as one
    // unit.
    size_t j = i;
    float w = 0;
    while (j < tokens.size() && tokens[j].kind != RichRun::Kind::Break && !tokens[j].space)
      w += tokens[j++].width;
    // With a wrap width of 100, a line at 65 including its trailing space cannot take a word of
    // 40, so the word moves down. The empty-line test lets a word wider than the limit stay on a
    // line of its own and stick out, instead of leaving a blank line above it.
    if (st.wrapWidth > 0 && !lineEmpty && lines.back().width + w > st.wrapWidth) newLine();
    for (size_t k = i; k < j; ++k) {
      lines.back().width += tokens[k].width;
      placed.push_back(tokens[k]);
    }
    i = j;
  }
  dropTrailingSpaces();

  size_t used = 0;
  float blockWidth = 0;
  for (const Line& l : lines) blockWidth = std::max(blockWidth, l.width);
  float boxWidth = st.wrapWidth > 0 ? st.wrapWidth : blockWidth;
  float y = 0;
  float baseHeight =
      Font::LineHeight(std::max(1, static_cast<int>(std::lround(st.size))), st.bold ? 1 : 0);
  float baseAscent =
      Font::Ascent(std::max(1, static_cast<int>(std::lround(st.size))), st.bold ? 1 : 0);
  for (size_t l = 0; l < lines.size(); ++l) {
    const size_t begin = lines[l].begin;
    const size_t end = l + 1 < lines.size() ? lines[l + 1].begin : placed.size();
    float asc = 0, desc = 0;
    for (size_t k = begin; k < end; ++k) {
      asc = std::max(asc, placed[k].ascent);
      desc = std::max(desc, placed[k].height - placed[k].ascent);
    }
    if (begin == end) {
      // An empty line has no tokens to give it a height, so it takes that of its break, or the
      // base height if no break ended it. The ascent is scaled to match: base height 20, ascent 15
      // and a break of 40 give 30 above the baseline and 10 below.
      float h = lines[l].breakHeight > 0 ? lines[l].breakHeight : baseHeight;
      asc = baseAscent * h / baseHeight;
      desc = h - asc;
    }
    // Alignment 0, 1 or 2 puts none, half or all of the free width on the left: a line of 120 in a
    // box of 200 starts at 0, 40 or 80.
    float x = (boxWidth - lines[l].width) * 0.5f * static_cast<float>(std::clamp(st.align, 0, 2));
    for (size_t k = begin; k < end; ++k) {
      const Token& t = placed[k];
      // Lowers smaller tokens onto the common baseline: with a line ascent of 20, a token of
      // ascent 10 starts 10 pixels down.
      Vector2 pos{x, y + asc - t.ascent};
      x += t.width;
      if (t.kind == RichRun::Kind::Text && used > 0) {
        // Rejoins neighbouring words and spaces that look alike, so Draw makes one font call for
        // the stretch. The position checks keep text on another line apart.
        Piece& b = out.pieces[used - 1];
        if (b.kind == RichRun::Kind::Text && b.px == t.px && b.style == t.style &&
            b.color == t.color && std::fabs(b.position.y - pos.y) < 0.01f &&
            std::fabs(b.position.x + b.size.x - pos.x) < 0.01f) {
          AppendText(b.text, t.text);
          b.size.x += t.width;
          continue;
        }
      }
      if (used == out.pieces.size()) Resize(out.pieces, used + 1);
      Piece& p = out.pieces[used++];
      p.kind = t.kind;
      AssignText(p.text, t.text);
      p.position = pos;
      p.size = {t.width, t.height};
      p.color = t.color;
      p.px = t.px;
      p.style = t.style;
      p.sprite = t.sprite;
    }
    // Spacing stretches every line but the last, so no gap hangs below the block: two lines of 20
    // at spacing 1.5 make 50.
    y += (asc + desc) * (l + 1 < lines.size() ? st.lineSpacing : 1.f);
  }
  Resize(out.pieces, used);
  out.size = {boxWidth, y};
  out.lines = static_cast<int>(lines.size());
}

// A `solid` colour replaces the colour of every text piece and leaves the icons out. `alpha`
// multiplies the colour's own alpha rather than replacing it.
void RichText::Draw(const Layout& layout, Vector2 origin,
                    const std::vector<std::shared_ptr<Sprite>>& icons, float alpha,
                    const Color* solid) {
  for (const Piece& p : layout.pieces) {
    Vector2 at = origin + p.position;
    Color c = solid ? *solid : p.color;
    c.a *= alpha;
    if (p.kind == RichRun::Kind::Text) {
      // Pieces made only of spaces would paint nothing. Others are rounded to whole pixels after
      // the origin is added, so a fractional origin is covered as well.
      if (p.text.find_first_not_of(' ') != std::string::npos)
        Font::Draw(p.text, p.px, p.style, {std::round(at.x), std::round(at.y)}, c);
      continue;
    }
    if (p.kind != RichRun::Kind::Sprite || solid) continue;
    // An index past the list or an empty slot falls back to the placeholder, since the tag may
    // name any number.
    std::shared_ptr<Sprite> s = p.sprite >= 0 && p.sprite < static_cast<int>(icons.size()) &&
                                        icons[static_cast<size_t>(p.sprite)]
                                    ? icons[static_cast<size_t>(p.sprite)]
                                    : Sprite::Placeholder();
    // Fit the icon's own aspect into its square.
    Vector2 ps = s->pixelSize();
    // A 64 by 32 icon in a square of 18 gets the factor 0.28125, becoming 18 by 9 and sitting 4.5
    // pixels down. The lower limit of 1 avoids dividing by zero for a sprite without size.
    float k = std::min(p.size.x / std::max(ps.x, 1.f), p.size.y / std::max(ps.y, 1.f));
    float w = ps.x * k, h = ps.y * k;
    float x = at.x + (p.size.x - w) * 0.5f, y = at.y + (p.size.y - h) * 0.5f;
    Rect uv;
    const Texture* t = s->TextureFor(w, h, uv);
    Vector2 q[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    Painter::DrawQuad(t, uv, q, Color(1, 1, 1, alpha));
  }
}

}  // namespace engine
