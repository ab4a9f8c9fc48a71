#include "battle/HudNumber.hpp"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/render/Font.hpp"
#include "engine/ui/Canvas.hpp"

void HudNumber::SetValue(long long v) {
  if (v == value_ && digits_[0] != '\0') return;
  value_ = v;
  std::snprintf(digits_.data(), digits_.size(), "%lld", v);
}

void HudNumber::Measure(int px, int style) {
  if (px == measuredPx_ && style == measuredStyle_) return;
  measuredPx_ = px;
  measuredStyle_ = style;
  static const char kChars[] = "0123456789-";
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
  for (const char* p = digits_.data(); *p; ++p) {
    std::string_view glyph(p, 1);
    if (shadow) {
      engine::Color sc = shadowColor;
      sc.a *= c.a;
      engine::Font::Draw(glyph, px, style, {x + d, y + d}, sc);
    }
    engine::Font::Draw(glyph, px, style, {x, y}, c);
    x += advance_[slot(*p)];
  }
}
