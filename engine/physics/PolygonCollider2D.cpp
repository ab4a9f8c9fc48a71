#include "engine/physics/PolygonCollider2D.hpp"

namespace engine {

void PolygonCollider2D::GetShapes(std::vector<Shape>& out) const {
  Shape s;
  for (Vector2 p : points_) s.points.push_back(p + offset());
  out.push_back(std::move(s));
}

}  // namespace engine
