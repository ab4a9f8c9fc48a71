#pragma once
#include <vector>

#include "engine/physics/Collider2D.hpp"

namespace engine {

/// Simple polygon collider (convex or concave, no self-crossing), points in local space.
class PolygonCollider2D final : public Collider2D {
 public:
  PolygonCollider2D() { KeepShapes(); }
  explicit PolygonCollider2D(std::vector<Vector2> points) : points_(std::move(points)) {
    KeepShapes();
  }
  const std::vector<Vector2>& points() const { return points_; }
  void set_points(std::vector<Vector2> p) {
    points_ = std::move(p);
    MarkDirty();
    KeepShapes();
  }

 protected:
  void GetShapes(std::vector<Shape>& out) const override;

 private:
  std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
