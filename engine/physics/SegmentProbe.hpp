#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.hpp"

class b2Fixture;

namespace engine {

/// The colliders of some layers as they stand at one moment, for many short segment tests
/// in a row (a bot's trial flights). The world is synced once when they are gathered; a
/// test then looks only at them, without a sync or a walk of the whole world per test.
/// Its answers are those of Physics2D::Raycast along the segment. Gather again once the
/// world has stepped or changed.
class SegmentProbe {
 public:
  /// Takes the colliders on a layer in `layerMask` (triggers too, when queries see them).
  void Gather(uint32_t layerMask);
  /// Whether the segment from `a` to `b` touches one of them.
  bool Hits(Vector2 a, Vector2 b) const;
  bool empty() const { return pieces_.empty(); }
  /// Everything gathered lies inside these bounds (meaningless when empty).
  Vector2 boundsMin() const { return min_; }
  Vector2 boundsMax() const { return max_; }

 private:
  struct Piece {
    b2Fixture* fixture;
    int child;
    Vector2 min, max;
  };
  std::vector<Piece> pieces_;  // kept for its capacity between gathers
  Vector2 min_, max_;
};

}  // namespace engine
