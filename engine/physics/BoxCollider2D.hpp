/*
 * Box geometry for Collider2D; resizing marks it dirty for the next Refresh.
 */
#pragma once
#include "engine/physics/Collider2D.hpp"

namespace engine {

/// Rectangle collider centred on its offset.
class BoxCollider2D final : public Collider2D {
 public:
  // KeepShapes calls the virtual GetShapes, so it must run here rather than in the base
  // constructor.
  BoxCollider2D() { KeepShapes(); }
  explicit BoxCollider2D(Vector2 size) : size_(size) { KeepShapes(); }
  Vector2 size() const { return size_; }
  void set_size(Vector2 s) {
    size_ = s;
    MarkDirty();
  }

 protected:
  void GetShapes(std::vector<Shape>& out) const override;

 private:
  Vector2 size_{1, 1};
};

}  // namespace engine
