/*
 * Turns size and offset into one four-corner outline, which Collider2D::Refresh maps onto its
 * body.
 */
#include "engine/physics/BoxCollider2D.hpp"

namespace engine {

void BoxCollider2D::GetShapes(std::vector<Shape>& out) const {
  // Size {2, 1} gives half extents {1, 0.5}.
  Vector2 h = size_ * 0.5f;
  Vector2 o = offset();
  out.resize(1);
  Shape& s = out[0];
  s.circle = false;
  s.center = {};
  s.radius = 0;
  s.points.assign({{o.x - h.x, o.y - h.y},
                   {o.x + h.x, o.y - h.y},
                   {o.x + h.x, o.y + h.y},
                   {o.x - h.x, o.y + h.y}});
}

}  // namespace engine
