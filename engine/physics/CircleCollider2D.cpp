/*
 * Describes the circle as a centre and radius; Collider2D::Refresh applies the scale.
 */
#include "engine/physics/CircleCollider2D.hpp"

namespace engine {

void CircleCollider2D::GetShapes(std::vector<Shape>& out) const {
  out.resize(1);
  Shape& s = out[0];
  s.circle = true;
  s.center = offset();
  s.radius = radius_;
  s.points.clear();
}

}  // namespace engine
