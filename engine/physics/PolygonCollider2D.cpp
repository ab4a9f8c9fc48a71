/*
 * Describes the polygon as one non-circle shape, with the collider's offset added to each point.
 */
#include "engine/physics/PolygonCollider2D.hpp"

namespace engine {

void PolygonCollider2D::GetShapes(std::vector<Shape>& out) const {
  out.resize(1);
  Shape& s = out[0];
  s.circle = false;
  s.center = {};
  s.radius = 0;
  s.points.clear();
  for (Vector2 p : points_) s.points.push_back(p + offset());
}

}  // namespace engine
