/*
 * Builds a line as a ribbon of triangles in screen pixels. The setters fill points_ and size the
 * scratch buffers; Draw then projects the points, measures the path, places two vertices per point
 * and passes the mesh to Painter without a texture.
 */
#include "engine/render/LineRenderer.hpp"

#include "engine/core/GameObject.hpp"

namespace engine {

void LineRenderer::SetPositionCount(int n) {
  points_.resize(static_cast<size_t>(std::max(n, 0)));
  Reserve();
}

void LineRenderer::SetPositions(const std::vector<Vector3>& pts) {
  points_ = pts;
  Reserve();
}

void LineRenderer::Reserve() {
  size_t n = points_.size() + 1;  // a loop repeats its first point
  screen_.reserve(n);
  vertices_.reserve(2 * n);
  indices_.reserve(6 * n);
}

// An index out of range is ignored here, whereas GetPosition throws for it.
void LineRenderer::SetPosition(int i, Vector3 p) {
  if (i >= 0 && i < positionCount()) points_[static_cast<size_t>(i)] = p;
}

void LineRenderer::Draw(const RenderView& view) {
  size_t n = points_.size();
  if (n < 2) return;
  Transform::Affine m = transform()->localToWorld();
  screen_.clear();
  for (const Vector3& p : points_)
    screen_.push_back(view.ToScreen(useWorldSpace ? Vector2(p) : m.Apply(p)));
  if (loop) screen_.push_back(screen_.front());
  size_t count = screen_.size();
  // Length along the line drives the width and colour blend.
  float total = 0;
  for (size_t i = 1; i < count; ++i) total += (screen_[i] - screen_[i - 1]).magnitude();
  vertices_.clear();
  indices_.clear();
  float run = 0;
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) run += (screen_[i] - screen_[i - 1]).magnitude();
    // If all points coincide, total is 0 and the start width and colour apply.
    float t = total > 0 ? run / total : 0;
    // Width scales with view.ppu but not with the transform: 0.1 at 100 ppu gives 5 pixels each
    // side.
    float half = Mathf::LerpUnclamped(startWidth, endWidth, t) * view.ppu * 0.5f;
    Color c = Color::Lerp(startColor, endColor, t);
    Vector2 dPrev = i > 0 ? (screen_[i] - screen_[i - 1]).normalized() : Vector2{};
    Vector2 dNext = i + 1 < count ? (screen_[i + 1] - screen_[i]).normalized() : Vector2{};
    // The last entry repeats the first, so count - 2 is the real last point; both copies then get
    // the same direction.
    if (loop && i == 0) dPrev = (screen_[0] - screen_[count - 2]).normalized();
    if (loop && i + 1 == count) dNext = (screen_[1] - screen_[0]).normalized();
    Vector2 dir = (dPrev + dNext).normalized();
    // Opposite directions cancel when the line doubles straight back, so one segment's direction
    // is used.
    if (dir.sqrMagnitude() == 0) dir = dNext.sqrMagnitude() > 0 ? dNext : dPrev;
    Vector2 normal{-dir.y, dir.x};
    // Mitre joins keep the width across a bend; cap them so sharp turns do not spike.
    Vector2 segNormal =
        dNext.sqrMagnitude() > 0 ? Vector2{-dNext.y, dNext.x} : Vector2{-dPrev.y, dPrev.x};
    // A right-angle bend gives about 0.71, an offset of 1.41 times half; the floor of 0.25 limits
    // it to 4 times.
    float cosHalf = std::max(Vector2::Dot(normal, segNormal), 0.25f);
    Vector2 off = normal * (half / cosHalf);
    vertices_.push_back({screen_[i] + off, c, {0, 0}});
    vertices_.push_back({screen_[i] - off, c, {0, 0}});
  }
  for (size_t i = 0; i + 1 < count; ++i) {
    int a = static_cast<int>(2 * i);
    // Segment 1 gives 2, 3, 4 and 3, 5, 4, sharing edge 3-4.
    for (int k : {a, a + 1, a + 2, a + 1, a + 3, a + 2}) indices_.push_back(k);
  }
  Painter::Triangles(nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
}

}  // namespace engine
