/*
 * Holds the layer matrix and answers ray and point queries. PhysicsWorld's contact filter reads
 * the matrix through GetIgnoreLayerCollision, and changes to it end in a Refilter. Queries first
 * sync pending component changes into the world, then let Box2D report candidate fixtures to a
 * callback that drops those without a collider, on unwanted layers, or triggers when
 * queriesHitTriggers is off.
 */
#include "engine/physics/Physics2D.hpp"

#include <box2d/box2d.h>

#include <array>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

namespace {

// Bit b of row a set: layers a and b do not touch. Kept symmetric.
std::array<uint32_t, Physics2D::kLayerCount> g_ignore{};

// Guards both the row index and the shifts, which are undefined for a count outside 0 to 31.
bool ValidLayer(int l) {
  return l >= 0 && l < Physics2D::kLayerCount;
}

// An object on an invalid layer matches no mask, not even kAllLayers.
bool LayerIn(const Collider2D* c, uint32_t mask) {
  int l = c->gameObject()->layer();
  return ValidLayer(l) && (mask & (1u << l));
}

}  // namespace

// Writes both halves of the matrix: for layers 3 and 5, row 3 gets bit 5 and row 5 gets bit 3.
// Invalid layers are ignored.
void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer(a) || !ValidLayer(b)) return;
  auto set = [ignore](int row, int col) {
    if (ignore)
      g_ignore[static_cast<size_t>(row)] |= 1u << col;
    else
      g_ignore[static_cast<size_t>(row)] &= ~(1u << col);
  };
  set(a, b);
  set(b, a);
  // Box2D does not ask the filter again for existing contacts by itself.
  PhysicsWorld::Get().Refilter();
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  return (g_ignore[static_cast<size_t>(a)] >> b) & 1u;
}

uint32_t Physics2D::GetLayerCollisionMask(int layer) {
  if (!ValidLayer(layer)) return kAllLayers;
  return ~g_ignore[static_cast<size_t>(layer)];
}

void Physics2D::SyncTransforms() {
  PhysicsWorld::Get().SyncForQuery();
}

// The world takes up the gravity at its next sync, where it compares it with its own copy; the
// layers are applied here at once.
void Physics2D::ResetSettings() {
  gravity = {0, -9.81f};
  velocityIterations = 8;
  positionIterations = 3;
  queriesHitTriggers = true;
  g_ignore.fill(0);
  PhysicsWorld::Get().Refilter();
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance,
                                uint32_t layerMask) {
  RaycastHit2D hit;
  Vector2 dir = direction.normalized();
  if (dir.sqrMagnitude() == 0 || distance <= 0) return hit;
  SyncTransforms();
  struct Callback final : b2RayCastCallback {
    uint32_t mask;
    RaycastHit2D* hit;
    // Box2D reports fixtures in no set order. Returning -1 skips one, and returning the fraction
    // shortens the ray, so the last hit stored is the closest.
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
      auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
      if (!c || !LayerIn(c, mask)) return -1;
      if (f->IsSensor() && !Physics2D::queriesHitTriggers) return -1;
      hit->collider = c;
      hit->point = {p.x, p.y};
      hit->normal = {n.x, n.y};
      hit->fraction = fraction;
      return fraction;  // clip the ray: keep looking for something closer
    }
  } cb;
  cb.mask = layerMask;
  cb.hit = &hit;
  // Box2D wants a finite segment; a very long ray loses precision, so cap it.
  float len = std::min(distance, 1e5f);
  b2Vec2 p1(origin.x, origin.y), p2(origin.x + dir.x * len, origin.y + dir.y * len);
  PhysicsWorld::Get().world()->RayCast(&cb, p1, p2);
  if (hit.collider) {
    // The fraction is of the capped length: with the default distance of 1e6, len is 100000 and a
    // fraction of 0.0002 means 20 units.
    hit.distance = hit.fraction * len;
    hit.rigidbody = hit.collider->attachedRigidbody();
    hit.transform = hit.collider->transform();
  }
  return hit;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, uint32_t layerMask) {
  SyncTransforms();
  struct Callback final : b2QueryCallback {
    b2Vec2 p;
    uint32_t mask;
    Collider2D* found = nullptr;
    // True goes on to the next fixture and false ends the query, so with overlapping colliders the
    // first match reported wins.
    bool ReportFixture(b2Fixture* f) override {
      auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
      if (!c || !LayerIn(c, mask)) return true;
      if (f->IsSensor() && !Physics2D::queriesHitTriggers) return true;
      if (!f->TestPoint(p)) return true;
      found = c;
      return false;
    }
  } cb;
  cb.p = b2Vec2(point.x, point.y);
  cb.mask = layerMask;
  b2AABB box;
  // QueryAABB only compares bounding boxes, so a tiny box gathers candidates and TestPoint makes
  // the exact check.
  box.lowerBound = cb.p - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = cb.p + b2Vec2(1e-4f, 1e-4f);
  PhysicsWorld::Get().world()->QueryAABB(&cb, box);
  return cb.found;
}

}  // namespace engine
