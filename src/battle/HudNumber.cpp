#include "battle/HudNumber.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string_view>

#include "engine/core/Time.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/Painter.hpp"
#include "engine/render/Texture.hpp"
#include "engine/ui/Canvas.hpp"

namespace {

constexpr char kChars[] = "0123456789-";
constexpr size_t kGlyphs = sizeof(kChars) - 1;

// The digits' pictures at one size and style, kept here: the font's own cache lets a text
// go once it has not been drawn for a while, and a number inside a HUD picture is not drawn
// at all until it changes, so its digits would be rasterised again in a battle frame.
struct GlyphSet {
  int px = -1, style = -1;
  int64_t lastUsed = 0;
  std::array<std::unique_ptr<engine::Texture>, kGlyphs> glyphs;
};

// A few sizes: the HUD's numbers come in two or three.
constexpr size_t kSets = 6;

std::array<GlyphSet, kSets>& Sets() {
  static std::array<GlyphSet, kSets> sets;
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    // The pictures belong to the renderer that made them.
    engine::Display::OnRendererClosing([] {
      for (GlyphSet& g : Sets()) g = GlyphSet{};
    });
  }
  return sets;
}

// The digits at this size, made on first use (null when the font cannot draw them).
const GlyphSet* GlyphsFor(int px, int style) {
  std::array<GlyphSet, kSets>& sets = Sets();
  GlyphSet* slot = &sets[0];
  for (GlyphSet& g : sets) {
    if (g.px == px && g.style == style) {
      g.lastUsed = engine::Time::frameCount;
      return &g;
    }
    if (g.lastUsed < slot->lastUsed || (g.px < 0 && slot->px >= 0)) slot = &g;
  }
  if (!engine::Display::current()) return nullptr;
  *slot = GlyphSet{px, style, engine::Time::frameCount, {}};
  for (size_t i = 0; i < kGlyphs; ++i) {
    engine::Font::Rendered r = engine::Font::Render(std::string_view(&kChars[i], 1), px, style);
    if (r.texture) {
      // The font's picture may hold the text in a corner of a bigger one.
      auto at = [](float uv, int size) {
        return static_cast<int>(std::lround(uv * static_cast<float>(size)));
      };
      slot->glyphs[i] = r.texture->Duplicate(at(r.uv.x, r.texture->width()),
                                             at(r.uv.y, r.texture->height()), r.width, r.height);
    }
    if (!slot->glyphs[i]) {
      *slot = GlyphSet{};
      return nullptr;
    }
  }
  return slot;
}

void DrawGlyph(const engine::Texture* t, engine::Vector2 at, engine::Color c) {
  float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
  engine::Vector2 q[4] = {at, {at.x + w, at.y}, {at.x + w, at.y + h}, {at.x, at.y + h}};
  engine::Painter::DrawQuad(t, {0, 0, 1, 1}, q, c);
}

}  // namespace

void HudNumber::SetValue(long long v) {
  if (v == value_ && digits_[0] != '\0') return;
  value_ = v;
  std::snprintf(digits_.data(), digits_.size(), "%lld", v);
}

void HudNumber::Measure(int px, int style) {
  if (px == measuredPx_ && style == measuredStyle_) return;
  measuredPx_ = px;
  measuredStyle_ = style;
  for (size_t i = 0; i < advance_.size(); ++i)
    advance_[i] = engine::Font::Measure(std::string_view(&kChars[i], 1), px, style).x;
  height_ = engine::Font::LineHeight(px, style);
}

void HudNumber::DrawGraphic(float alpha) {
  engine::Color c = drawColor(alpha);
  if (c.a <= 0 || digits_[0] == '\0') return;
  engine::Canvas* cv = canvas();
  float k = cv ? cv->scaleFactor() : 1.f;
  int px = static_cast<int>(std::max(1.f, std::round(fontSize * k)));
  int style = bold ? engine::Font::Bold : engine::Font::Regular;
  Measure(px, style);
  auto slot = [](char ch) { return ch == '-' ? size_t{10} : static_cast<size_t>(ch - '0'); };
  float width = 0;
  for (const char* p = digits_.data(); *p; ++p) width += advance_[slot(*p)];
  engine::Rect r = screenRect();
  float fx = alignment == Align::Left ? 0.f : alignment == Align::Center ? 0.5f : 1.f;
  float x = std::round(r.x + (r.width - width) * fx);
  float y = std::round(r.y + (r.height - height_) * 0.5f);
  float d = std::max(1.f, 4 * k);
  const GlyphSet* glyphs = GlyphsFor(px, style);
  for (const char* p = digits_.data(); *p; ++p) {
    std::string_view glyph(p, 1);
    const engine::Texture* t = glyphs ? glyphs->glyphs[slot(*p)].get() : nullptr;
    engine::Color sc = shadowColor;
    sc.a *= c.a;
    if (t) {
      // As the font draws a text: its picture's top-left at the pen.
      if (shadow) DrawGlyph(t, {x + d, y + d}, sc);
      DrawGlyph(t, {x, y}, c);
    } else {
      if (shadow) engine::Font::Draw(glyph, px, style, {x + d, y + d}, sc);
      engine::Font::Draw(glyph, px, style, {x, y}, c);
    }
    x += advance_[slot(*p)];
  }
}
