#include "engine/physics/BoxCollider2D.hpp"

namespace engine {

void BoxCollider2D::GetShapes(std::vector<Shape>& out) const {
  Vector2 h = size_ * 0.5f;
  Vector2 o = offset();
  Shape s;
  s.points = {{o.x - h.x, o.y - h.y},
              {o.x + h.x, o.y - h.y},
              {o.x + h.x, o.y + h.y},
              {o.x - h.x, o.y + h.y}};
  out.push_back(std::move(s));
}

}  // namespace engine
