/*
 * Paints a shape from its local box, which the pivot places and the transform and view carry to
 * the screen. Unrotated boxes go to the painter's rect fills; ellipses, turned boxes and rounded
 * gradients become a triangle fan coloured per vertex. Footprint derives bounds, solid area and a
 * set of values from the same box, transform and properties, so it has to change together with
 * Draw.
 */
#include "engine/render/ShapeRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/render/Painter.hpp"

namespace engine {

void ShapeRenderer::Draw(const RenderView& view) {
  if (color.a <= 0 && (!gradient || bottomColor.a <= 0)) return;
  Rect local{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  float pixelRadius = std::max(std::fabs(size.x), std::fabs(size.y)) * 0.5f * view.ppu;
  // Outline in local units, y up.
  points_.clear();
  if (shape == Shape::Ellipse) {
    int seg = Painter::ArcSegments(pixelRadius, 360);
    for (int i = 0; i < seg; ++i) {
      float a = 2.f * Mathf::PI * static_cast<float>(i) / static_cast<float>(seg);
      points_.push_back({local.x + size.x * 0.5f * (1 + std::cos(a)),
                         local.y + size.y * 0.5f * (1 + std::sin(a))});
    }
  } else {
    Painter::RoundedRectPoints(local, shape == Shape::Rectangle ? 0.f : cornerRadius, points_);
  }
  Transform::Affine m = transform()->localToWorld();
  // Upright boxes take the fast rect paths.
  if (shape != Shape::Ellipse && std::fabs(m.b) < 1e-5f && std::fabs(m.c) < 1e-5f) {
    Vector2 a = view.ToScreen(m.Apply({local.x, local.y + local.height}));
    Vector2 b = view.ToScreen(m.Apply({local.x + local.width, local.y}));
    Rect r{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    // The local top edge normally has the smaller screen y; when a flip puts it below, the two
    // colours swap to stay with their edges.
    bool flippedY = a.y > b.y;
    if (gradient && shape == Shape::Rectangle) {
      Painter::FillGradientRect(r, flippedY ? bottomColor : color, flippedY ? color : bottomColor);
      return;
    }
    if (!gradient) {
      // The square root of the determinant is the geometric mean of the axis scales: scales 4 and
      // 1 give 2, so a radius of 0.1 at 100 ppu becomes 20 pixels.
      float rad =
          shape == Shape::Rectangle ? 0.f : cornerRadius * view.ppu * std::sqrt(std::fabs(m.det()));
      Painter::FillRoundedRect(r, rad, color);
      return;
    }
  }
  std::vector<Vertex>& v = scratch_;
  v.clear();
  for (Vector2 lp : points_) {
    // A zero height would divide by zero, so it takes the top colour.
    float t = size.y != 0 ? (lp.y - local.y) / size.y : 1.f;  // 1 at the top
    Color c = gradient ? Color::Lerp(bottomColor, color, t) : color;
    v.push_back({view.ToScreen(m.Apply(lp)), c, {0, 0}});
  }
  indices_.clear();
  // A fan from vertex 0 fills the outline because it is convex: four points give 0,1,2 and 0,2,3.
  for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) {
    indices_.push_back(0);
    indices_.push_back(i);
    indices_.push_back(i + 1);
  }
  Painter::Triangles(nullptr, v.data(), static_cast<int>(v.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
}

bool ShapeRenderer::Footprint(const RenderView& view, DrawFootprint& out) {
  if (color.a <= 0 && (!gradient || bottomColor.a <= 0)) {
    // Draw paints nothing in this case, so the bounds are empty.
    out.bounds = {};
    return true;
  }
  Rect local{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  Transform::Affine m = transform()->localToWorld();
  Vector2 p[4] = {view.ToScreen(m.Apply({local.x, local.y})),
                  view.ToScreen(m.Apply({local.x + local.width, local.y})),
                  view.ToScreen(m.Apply({local.x + local.width, local.y + local.height})),
                  view.ToScreen(m.Apply({local.x, local.y + local.height}))};
  out.Enclose(p, 4);
  // An upright opaque rectangle (plain or shaded) replaces every whole pixel it covers; a
  // pixel in from each edge, to stay clear of how its edges round.
  bool upright = std::fabs(m.b) < 1e-5f && std::fabs(m.c) < 1e-5f;
  if (shape == Shape::Rectangle && upright && color.a >= 1 && (!gradient || bottomColor.a >= 1)) {
    float x0 = std::min(p[0].x, p[2].x), x1 = std::max(p[0].x, p[2].x);
    float y0 = std::min(p[0].y, p[2].y), y1 = std::max(p[0].y, p[2].y);
    // Edges at 10.3 and 20.7 give a start of 11 + 1 = 12 and a width of 20 - 11 - 2 = 7, which is
    // pixels 12 to 18.
    out.solid = {std::ceil(x0) + 1, std::ceil(y0) + 1, std::floor(x1) - std::ceil(x0) - 2,
                 std::floor(y1) - std::ceil(y0) - 2};
  }
  // Screen-space corners in 1/256 pixel: a camera standing still moves nothing.
  for (const Vector2& q : p)
    out.Add(static_cast<uint64_t>(std::llround(q.x * 256.0)) * 31 +
            static_cast<uint64_t>(std::llround(q.y * 256.0)));
  out.Add(cornerRadius * view.ppu);
  // Doubling leaves the low bit for the gradient, so each pair of shape and gradient gives its own
  // number.
  out.Add(static_cast<uint64_t>(shape) * 2 + (gradient ? 1 : 0));
  out.Add(color);
  out.Add(bottomColor);
  return true;
}

}  // namespace engine
