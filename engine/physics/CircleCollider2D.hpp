#pragma once
#include "engine/physics/Collider2D.hpp"

namespace engine {

/// Circle collider; a non-uniform scale uses the larger axis.
class CircleCollider2D final : public Collider2D {
 public:
  CircleCollider2D() { KeepShapes(); }
  explicit CircleCollider2D(float radius) : radius_(radius) { KeepShapes(); }
  float radius() const { return radius_; }
  void set_radius(float r) {
    radius_ = r;
    MarkDirty();
  }

 protected:
  void GetShapes(std::vector<Shape>& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
