/*
 * Takes a flat snapshot of Box2D fixture children with their world boxes, then tests segments
 * against that list. Gather fills the list and the box around all of it; Hits rejects a segment by
 * the outer box, then by each piece's own box, and only then casts a ray at the shape. The list
 * holds raw fixture pointers, so it must be gathered again before use once a fixture has been
 * destroyed.
 */
#include "engine/physics/SegmentProbe.hpp"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

namespace {

// Touching edges count as overlap, which lets the zero-width box of a vertical or horizontal
// segment pass.
bool Overlaps(Vector2 aMin, Vector2 aMax, Vector2 bMin, Vector2 bMax) {
  return aMin.x <= bMax.x && bMin.x <= aMax.x && aMin.y <= bMax.y && bMin.y <= aMax.y;
}

}  // namespace

void SegmentProbe::Gather(uint32_t layerMask) {
  pieces_.clear();
  Physics2D::SyncTransforms();
  // The bodies a world ray cast would meet: enabled ones (a disabled body has no
  // broad-phase proxies), through the same layer and trigger filter.
  for (b2Body* b = PhysicsWorld::Get().world()->GetBodyList(); b; b = b->GetNext()) {
    if (!b->IsEnabled()) continue;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
      if (!c || !c->gameObject()) continue;
      int layer = c->gameObject()->layer();
      // The range test must come before the shift, which is undefined for a negative layer.
      if (layer < 0 || layer >= Physics2D::kLayerCount || !(layerMask & (1u << layer))) continue;
      if (f->IsSensor() && !Physics2D::queriesHitTriggers) continue;
      // A chain has one child per edge; a box for each keeps long ground from matching every
      // segment above it.
      for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, b->GetTransform(), i);
        Piece p{f, i, {box.lowerBound.x, box.lowerBound.y}, {box.upperBound.x, box.upperBound.y}};
        // The first piece seeds the bounds, since min_ and max_ may still hold those of an earlier
        // gather.
        if (pieces_.empty()) {
          min_ = p.min;
          max_ = p.max;
        } else {
          min_ = {std::min(min_.x, p.min.x), std::min(min_.y, p.min.y)};
          max_ = {std::max(max_.x, p.max.x), std::max(max_.y, p.max.y)};
        }
        pieces_.push_back(p);
      }
    }
  }
}

bool SegmentProbe::Hits(Vector2 a, Vector2 b) const {
  if (pieces_.empty()) return false;
  Vector2 lo{std::min(a.x, b.x), std::min(a.y, b.y)};
  Vector2 hi{std::max(a.x, b.x), std::max(a.y, b.y)};
  // Most trial steps are nowhere near: one box test rules them out.
  if (!Overlaps(lo, hi, min_, max_)) return false;
  b2RayCastInput in;
  in.p1.Set(a.x, a.y);
  in.p2.Set(b.x, b.y);
  // A fraction of 1 ends the ray at b.
  in.maxFraction = 1;
  for (const Piece& p : pieces_) {
    if (!Overlaps(lo, hi, p.min, p.max)) continue;
    b2RayCastOutput out;
    if (p.fixture->RayCast(&out, in, p.child)) return true;
  }
  return false;
}

}  // namespace engine
