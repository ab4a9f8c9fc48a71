#include "engine/physics/CircleCollider2D.hpp"

namespace engine {

void CircleCollider2D::GetShapes(std::vector<Shape>& out) const {
  Shape s;
  s.circle = true;
  s.center = offset();
  s.radius = radius_;
  out.push_back(std::move(s));
}

}  // namespace engine
