#include "engine/render/RichText.hpp"

#include <charconv>
#include <cmath>
#include <utility>

#include "engine/render/Font.hpp"
#include "engine/render/Painter.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

namespace {

struct NamedColor {
  const char* name;
  uint32_t rgba;
};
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

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '"' || s.front() == '\''))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '"' || s.back() == '\'')) s.remove_suffix(1);
  return s;
}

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

}  // namespace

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

std::vector<RichRun> RichText::Parse(std::string_view src) {
  std::vector<RichRun> out;
  std::vector<Color> colors;
  std::vector<SizeEntry> sizes;
  int bold = 0, italic = 0;
  std::string text;

  auto current = [&] {
    RichRun r;
    if (!colors.empty()) r.color = colors.back();
    if (!sizes.empty()) r.size = sizes.back().size, r.scale = sizes.back().scale;
    r.bold = bold > 0;
    r.italic = italic > 0;
    return r;
  };
  auto flush = [&] {
    if (text.empty()) return;
    RichRun r = current();
    r.text = std::move(text);
    text.clear();
    // Literal text next to literal text of the same look joins up.
    if (!out.empty() && out.back().kind == RichRun::Kind::Text) {
      RichRun& b = out.back();
      if (b.color == r.color && b.size == r.size && b.scale == r.scale && b.bold == r.bold &&
          b.italic == r.italic) {
        b.text += r.text;
        return;
      }
    }
    out.push_back(std::move(r));
  };
  auto push = [&](RichRun r) {
    flush();
    out.push_back(std::move(r));
  };

  size_t i = 0;
  while (i < src.size()) {
    char c = src[i];
    if (c == '\n') {
      RichRun br;
      br.kind = RichRun::Kind::Break;
      push(br);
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
    if (end == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < end)) {
      text += c;
      ++i;
      continue;
    }
    std::string_view raw = src.substr(i + 1, end - i - 1);
    std::string tag = Lower(raw);
    bool ok = true;
    auto change = [&](auto&& apply) {
      flush();
      apply();
    };
    if (tag == "b") {
      change([&] { ++bold; });
    } else if (tag == "/b") {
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
      RichRun br;
      br.kind = RichRun::Kind::Break;
      push(br);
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
      if (ParseFloat(v, n) && n > 0 && n <= 1000) {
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
      std::string_view v = Trim(std::string_view(tag).substr(tag.find('=') + 1));
      int n = -1;
      if (ParseInt(v, n) && n >= 0) {
        RichRun r = current();
        r.kind = RichRun::Kind::Sprite;
        r.sprite = n;
        push(r);
      } else {
        ok = false;
      }
    } else {
      ok = false;
    }
    if (!ok) text.append(src.substr(i, end - i + 1));
    i = end + 1;
  }
  flush();
  return out;
}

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

struct Token {
  RichRun::Kind kind;
  std::string text;
  bool space = false;
  int px = 0;
  int style = 0;
  Color color;
  int sprite = -1;
  float width = 0, height = 0, ascent = 0;
};

}  // namespace

RichText::Layout RichText::Arrange(const std::vector<RichRun>& runs, const Style& st) {
  // Words, spaces, icons and breaks, each measured in its own font.
  std::vector<Token> tokens;
  for (const RichRun& r : runs) {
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
      while (j < t.size() && ((t[j] == ' ' || t[j] == '\t') == sp)) ++j;
      Token k{RichRun::Kind::Text,
              sp ? std::string(j - i, ' ') : t.substr(i, j - i),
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
      k.height = Font::LineHeight(px, style);
      k.ascent = Font::Ascent(px, style);
      tokens.push_back(std::move(k));
      i = j;
    }
  }

  // Break into lines at spaces; words glued across runs ("<b>10</b>%") wrap as one.
  std::vector<std::vector<Token>> lines(1);
  std::vector<float> lineWidth(1, 0.f);
  std::vector<float> breakHeight(1, 0.f);
  auto newLine = [&] {
    while (!lines.back().empty() && lines.back().back().space) {
      lineWidth.back() -= lines.back().back().width;
      lines.back().pop_back();
    }
    lines.emplace_back();
    lineWidth.push_back(0);
    breakHeight.push_back(0);
  };
  size_t i = 0;
  while (i < tokens.size()) {
    Token& t = tokens[i];
    if (t.kind == RichRun::Kind::Break) {
      breakHeight.back() = std::max(breakHeight.back(), t.height);
      newLine();
      ++i;
      continue;
    }
    if (t.space) {
      if (!lines.back().empty()) {
        lineWidth.back() += t.width;
        lines.back().push_back(t);
      }
      ++i;
      continue;
    }
    size_t j = i;
    float w = 0;
    while (j < tokens.size() && tokens[j].kind != RichRun::Kind::Break && !tokens[j].space)
      w += tokens[j++].width;
    if (st.wrapWidth > 0 && !lines.back().empty() && lineWidth.back() + w > st.wrapWidth) newLine();
    for (size_t k = i; k < j; ++k) {
      lineWidth.back() += tokens[k].width;
      lines.back().push_back(std::move(tokens[k]));
    }
    i = j;
  }
  while (!lines.back().empty() && lines.back().back().space) {
    lineWidth.back() -= lines.back().back().width;
    lines.back().pop_back();
  }

  Layout out;
  float blockWidth = 0;
  for (float w : lineWidth) blockWidth = std::max(blockWidth, w);
  float boxWidth = st.wrapWidth > 0 ? st.wrapWidth : blockWidth;
  float y = 0;
  float baseHeight =
      Font::LineHeight(std::max(1, static_cast<int>(std::lround(st.size))), st.bold ? 1 : 0);
  float baseAscent =
      Font::Ascent(std::max(1, static_cast<int>(std::lround(st.size))), st.bold ? 1 : 0);
  for (size_t l = 0; l < lines.size(); ++l) {
    auto& line = lines[l];
    float asc = 0, desc = 0;
    for (const Token& t : line) {
      asc = std::max(asc, t.ascent);
      desc = std::max(desc, t.height - t.ascent);
    }
    if (line.empty()) {
      float h = breakHeight[l] > 0 ? breakHeight[l] : baseHeight;
      asc = baseAscent * h / baseHeight;
      desc = h - asc;
    }
    float x = (boxWidth - lineWidth[l]) * 0.5f * static_cast<float>(std::clamp(st.align, 0, 2));
    for (Token& t : line) {
      Vector2 pos{x, y + asc - t.ascent};
      x += t.width;
      if (t.kind == RichRun::Kind::Text && !out.pieces.empty()) {
        Piece& b = out.pieces.back();
        if (b.kind == RichRun::Kind::Text && b.px == t.px && b.style == t.style &&
            b.color == t.color && std::fabs(b.position.y - pos.y) < 0.01f &&
            std::fabs(b.position.x + b.size.x - pos.x) < 0.01f) {
          b.text += t.text;
          b.size.x += t.width;
          continue;
        }
      }
      out.pieces.push_back(
          {t.kind, std::move(t.text), pos, {t.width, t.height}, t.color, t.px, t.style, t.sprite});
    }
    y += (asc + desc) * (l + 1 < lines.size() ? st.lineSpacing : 1.f);
  }
  out.size = {boxWidth, y};
  out.lines = static_cast<int>(lines.size());
  return out;
}

void RichText::Draw(const Layout& layout, Vector2 origin,
                    const std::vector<std::shared_ptr<Sprite>>& icons, float alpha,
                    const Color* solid) {
  for (const Piece& p : layout.pieces) {
    Vector2 at = origin + p.position;
    Color c = solid ? *solid : p.color;
    c.a *= alpha;
    if (p.kind == RichRun::Kind::Text) {
      if (p.text.find_first_not_of(' ') != std::string::npos)
        Font::Draw(p.text, p.px, p.style, {std::round(at.x), std::round(at.y)}, c);
      continue;
    }
    if (p.kind != RichRun::Kind::Sprite || solid) continue;
    std::shared_ptr<Sprite> s = p.sprite >= 0 && p.sprite < static_cast<int>(icons.size()) &&
                                        icons[static_cast<size_t>(p.sprite)]
                                    ? icons[static_cast<size_t>(p.sprite)]
                                    : Sprite::Placeholder();
    // Fit the icon's own aspect into its square.
    Vector2 ps = s->pixelSize();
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
