/*
 * Cuts the picture to a strip of whole pixels by pushing a clip around the base class's own
 * drawing.
 */
#include "battle/HudFillImage.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/Painter.hpp"

void HudFillImage::DrawGraphic(float alpha) {
  float f = std::clamp(shown, 0.f, 1.f);
  if (f <= 0) return;
  if (f >= 1) {
    engine::Image::DrawGraphic(alpha);
    return;
  }
  engine::Rect r = screenRect();
  float w = std::round(r.width * f);
  if (w < 1) return;
  // With x 100, width 200 and w 50, the strip starts at 250 from the right, at 100 from the left.
  engine::Rect part{fromRight ? r.x + r.width - w : r.x, r.y, w, r.height};
  engine::Painter::PushClip(part);
  engine::Image::DrawGraphic(alpha);
  engine::Painter::PopClip();
}
