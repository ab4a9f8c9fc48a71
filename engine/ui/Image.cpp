/*
 * Draws a rounded box, a single quad or, for a partial fill, a triangle fan. DrawGraphic settles
 * the colour and pixel rect first, then the texture, and then picks one of these paths. Fill
 * shapes are built in 0..1 coordinates that give both positions and uvs, so a partial fill cuts
 * the picture off instead of squeezing it.
 */
#include "engine/ui/Image.hpp"

#include <cmath>
#include <vector>

#include "engine/render/Painter.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Canvas.hpp"

namespace engine {

namespace {

// Boundary of the unit square (screen orientation, y down) seen from its centre at a
// clockwise angle from the top.
Vector2 SquarePoint(float degrees) {
  float a = degrees * Mathf::Deg2Rad;
  Vector2 d{std::sin(a), -std::cos(a)};
  // Scales the direction until its larger component reaches an edge: 45° gives (0.707, -0.707), t
  // = 0.707 and the corner (1, 0). The larger component is at least about 0.707, so the division
  // is sound.
  float t = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
  return {0.5f + d.x * t, 0.5f + d.y * t};
}

}  // namespace

void Image::DrawGraphic(float alpha) {
  Color c = drawColor(alpha);
  if (c.a <= 0) return;
  Rect r = screenRect();
  if (r.width <= 0 || r.height <= 0) return;
  const Texture* tex = nullptr;
  Rect uv{0, 0, 1, 1};
  if (sprite) {
    if (preserveAspect) {
      Vector2 ps = sprite->pixelSize();
      // The tighter side decides: a 50×50 sprite in a 200×100 rect gets k = min(4, 2) = 2 and is
      // centred at 100×100.
      float k = std::min(r.width / std::max(ps.x, 1.f), r.height / std::max(ps.y, 1.f));
      float w = ps.x * k, h = ps.y * k;
      r = {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
    }
    tex = sprite->TextureFor(r.width, r.height, uv);
  }
  float fill = Mathf::Clamp01(fillAmount);
  // A full fill takes the simple path too, which keeps the rounded corners of a plain box.
  if (type == Type::Simple || fill >= 1) {
    if (!tex) {
      Canvas* cv = canvas();
      Painter::FillRoundedRect(r, cornerRadius * (cv ? cv->scaleFactor() : 1.f), c);
      return;
    }
    Vector2 q[4] = {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    Painter::DrawQuad(tex, uv, q, c);
    return;
  }
  if (fill <= 0) return;
  // The filled part as a polygon in 0..1 coordinates of the rect (y down).
  static std::vector<Vector2> pts;
  pts.clear();
  if (fillMethod == FillMethod::Horizontal) {
    float a = fillFromEnd ? 1 - fill : 0, b = fillFromEnd ? 1 : fill;
    pts = {{a, 0}, {b, 0}, {b, 1}, {a, 1}};
  } else if (fillMethod == FillMethod::Vertical) {
    // With y down, filling from the bottom starts at 1 - fill: 0.25 covers 0.75 to 1.
    float a = fillFromEnd ? 0 : 1 - fill, b = fillFromEnd ? fill : 1;
    pts = {{0, a}, {1, a}, {1, b}, {0, b}};
  } else {
    float sweep = 360.f * fill * (fillClockwise ? 1.f : -1.f);
    pts.push_back({0.5f, 0.5f});
    pts.push_back(SquarePoint(0));
    // Adds the corners the sweep has passed: a fill of 0.5 sweeps 180°, taking in 45° and 135°
    // before the end point. The strict comparison avoids doubling a corner the sweep ends on.
    for (float corner : {45.f, 135.f, 225.f, 315.f}) {
      float at = fillClockwise ? corner : -corner;
      if (std::fabs(at) < std::fabs(sweep)) pts.push_back(SquarePoint(at));
    }
    pts.push_back(SquarePoint(sweep));
  }
  static std::vector<Vertex> v;
  static std::vector<int> idx;
  v.clear();
  idx.clear();
  for (Vector2 p : pts)
    v.push_back({{r.x + p.x * r.width, r.y + p.y * r.height},
                 c,
                 {uv.x + p.x * uv.width, uv.y + p.y * uv.height}});
  // Every triangle shares point 0, the centre in a radial fill, so the fan also covers sweeps
  // beyond 180°, where the outline is not convex.
  for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) {
    idx.push_back(0);
    idx.push_back(i);
    idx.push_back(i + 1);
  }
  Painter::Triangles(tex, v.data(), static_cast<int>(v.size()), idx.data(),
                     static_cast<int>(idx.size()));
}

}  // namespace engine
