#include "engine/physics/Collider2D.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace engine {

namespace {

using Affine = Transform::Affine;

// The collider's local→world matrix expressed in the frame of the body it rides on.
Affine RelativeTo(const Transform* body, const Transform* collider) {
  Affine w = collider->localToWorld();
  Vector3 p = body->position();
  float r = -body->rotation() * Mathf::Deg2Rad;
  float cs = std::cos(r), sn = std::sin(r);
  Affine out;
  out.a = cs * w.a - sn * w.b;
  out.b = sn * w.a + cs * w.b;
  out.c = cs * w.c - sn * w.d;
  out.d = sn * w.c + cs * w.d;
  float x = w.tx - p.x, y = w.ty - p.y;
  out.tx = cs * x - sn * y;
  out.ty = sn * x + cs * y;
  return out;
}

bool Near(const Affine& x, const Affine& y) {
  constexpr float e = 1e-5f;
  return std::fabs(x.a - y.a) < e && std::fabs(x.b - y.b) < e && std::fabs(x.c - y.c) < e &&
         std::fabs(x.d - y.d) < e && std::fabs(x.tx - y.tx) < e && std::fabs(x.ty - y.ty) < e;
}

bool Finite(Vector2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

float Cross(Vector2 o, Vector2 a, Vector2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

float SignedArea(const std::vector<Vector2>& p) {
  float s = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) {
    const Vector2& a = p[i];
    const Vector2& b = p[(i + 1) % n];
    s += a.x * b.y - b.x * a.y;
  }
  return s * 0.5f;
}

bool IsConvex(const std::vector<Vector2>& p) {  // p is counter-clockwise
  for (size_t i = 0, n = p.size(); i < n; ++i)
    if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) < 0) return false;
  return true;
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a simple counter-clockwise polygon; Box2D only takes convex pieces.
// `p` is used up.
void Triangulate(std::vector<Vector2>& p, std::vector<std::array<Vector2, 3>>& out) {
  size_t guard = p.size() * p.size() + 8;
  while (p.size() > 3 && guard-- > 0) {
    size_t n = p.size();
    bool clipped = false;
    for (size_t i = 0; i < n; ++i) {
      Vector2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
      if (Cross(a, b, c) <= 0) continue;  // reflex corner
      bool empty = true;
      for (size_t j = 0; j < n && empty; ++j) {
        if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
        if (InTriangle(p[j], a, b, c)) empty = false;
      }
      if (!empty) continue;
      out.push_back({a, b, c});
      p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not a simple polygon; keep what we have
  }
  if (p.size() == 3) out.push_back({p[0], p[1], p[2]});
}

// Box2D merges points closer than half a linear slop and rejects slivers; drop them
// here instead of letting it fall back to a default box.
bool Usable(std::vector<Vector2>& pts) {
  size_t kept = 0;  // compacted in place: no copy per rebuild
  for (size_t i = 0; i < pts.size(); ++i) {
    bool dup = false;
    for (size_t k = 0; k < kept; ++k)
      if ((pts[i] - pts[k]).sqrMagnitude() < 0.005f * 0.005f) dup = true;
    if (!dup) pts[kept++] = pts[i];
  }
  pts.resize(kept);
  return pts.size() >= 3 && std::fabs(SignedArea(pts)) > 1e-5f;
}

}  // namespace

void Collider2D::KeepShapes() {
  GetShapes(shapeCache_);
  shapesValid_ = false;  // (the geometry may still change before the first step)
  if (fixtures_.capacity() < shapeCache_.size()) fixtures_.reserve(shapeCache_.size());
}

void Collider2D::set_isTrigger(bool on) {
  isTrigger_ = on;
  ApplyMaterial();
}
void Collider2D::set_offset(Vector2 o) {
  offset_ = o;
  dirty_ = true;
}
void Collider2D::set_friction(float f) {
  friction_ = f;
  ApplyMaterial();
}
void Collider2D::set_bounciness(float b) {
  bounciness_ = b;
  ApplyMaterial();
}
void Collider2D::set_density(float d) {
  density_ = d;
  ApplyMaterial();
}

void Collider2D::ApplyMaterial() {
  for (b2Fixture* f : fixtures_) {
    f->SetFriction(friction_);
    f->SetRestitution(bounciness_);
    f->SetDensity(density_);
    f->SetSensor(isTrigger_);
  }
  if (Rigidbody2D* rb = attached_.get()) rb->massDirty_ = true;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  Rigidbody2D* rb = attached_.get();
  return rb && !fixtures_.empty() ? rb : nullptr;
}

void Collider2D::WarnLeftOut(const char* what) {
  if (warnedLeftOut_) return;
  warnedLeftOut_ = true;
  GameObject* go = gameObject();
  Debug::LogWarning("physics: " + (go ? go->name() : std::string("a collider")) + " has a " + what +
                    " that is not a finite number; its shape stays out of the world until it is");
}

bool Collider2D::Wanted() const {
  return !IsDestroying() && isActiveAndEnabled() && !gameObject()->IsDestroying();
}

Rigidbody2D* Collider2D::FindBody() const {
  for (Transform* t = transform(); t; t = t->parent())
    if (Rigidbody2D* rb = t->gameObject()->GetComponent<Rigidbody2D>())
      if (rb->body_ && rb->isActiveAndEnabled() && !rb->IsDestroying()) return rb;
  return nullptr;
}

Rigidbody2D* Collider2D::Body(bool recheck) {
  uint64_t now = Transform::structureClock();
  Rigidbody2D* rb = foundBody_.get();
  // A remembered body must still be live; one destroyed meanwhile is looked up again.
  bool valid = !recheck && foundAt_ == now && (rb ? rb->body_ && !rb->IsDestroying() : true);
  if (valid) return rb;
  rb = FindBody();
  foundBody_ = rb;
  foundAt_ = now;
  return rb;
}

void Collider2D::Awake() {
  PhysicsWorld::Get().Add(this);
  dirty_ = true;
}

void Collider2D::OnEnable() {
  dirty_ = true;
}

void Collider2D::OnDisable() {
  DestroyFixtures();
}

void Collider2D::OnDestroy() {
  DestroyFixtures();
  PhysicsWorld::Get().Remove(this);
}

void Collider2D::ClearFixtures() {
  // Back to front, keeping the list's capacity for the next build.
  while (!fixtures_.empty()) {
    b2Fixture* f = fixtures_.back();
    fixtures_.pop_back();
    f->GetBody()->DestroyFixture(f);
  }
  if (Rigidbody2D* rb = attached_.get()) rb->massDirty_ = true;
  builtOn_ = nullptr;
  attached_.reset();
}

void Collider2D::DestroyFixtures() {
  ClearFixtures();
  if (ownBody_) {
    PhysicsWorld::Get().world()->DestroyBody(ownBody_);
    ownBody_ = nullptr;
  }
  dirty_ = true;
}

void Collider2D::Refresh(bool recheck) {
  if (!Wanted()) {
    if (!fixtures_.empty() || ownBody_) DestroyFixtures();
    return;
  }
  Transform* t = transform();
  uint64_t version = t->version();
  int layer = gameObject()->layer();
  if (!dirty_ && !recheck && version == seenVersion_) {
    if (layer != builtLayer_) {
      builtLayer_ = layer;
      for (b2Fixture* f : fixtures_) f->Refilter();
    }
    return;
  }
  seenVersion_ = version;

  Rigidbody2D* rb = Body(recheck || dirty_);
  b2Body* body = nullptr;
  Affine rel;
  if (rb) {
    body = rb->body_;
    rel = RelativeTo(rb->transform(), t);
  } else {
    Vector3 p = t->position();
    float angle = t->rotation() * Mathf::Deg2Rad;
    if (!Finite({p.x, p.y}) || !std::isfinite(angle)) {
      // Box2D aborts on such a pose. Out of the world, and looked at again every step
      // (dirty) until the pose is good.
      WarnLeftOut("pose");
      if (!fixtures_.empty() || ownBody_) DestroyFixtures();
      dirty_ = true;
      return;
    }
    if (!ownBody_) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = b2Vec2(p.x, p.y);
      def.angle = angle;
      ownBody_ = PhysicsWorld::Get().world()->CreateBody(&def);
    } else if (ownBody_->GetPosition() != b2Vec2(p.x, p.y) || ownBody_->GetAngle() != angle) {
      ownBody_->SetTransform(b2Vec2(p.x, p.y), angle);
    }
    body = ownBody_;
    rel = RelativeTo(t, t);
  }
  if (!dirty_ && body == builtOn_ && rb == attached_.get() && Near(rel, builtRelative_)) {
    if (layer != builtLayer_) {
      builtLayer_ = layer;
      for (b2Fixture* f : fixtures_) f->Refilter();
    }
    return;
  }

  // The shapes in the body's frame, made before anything is torn down. An animated child
  // comes through here every step, so the buffers are kept and the local shapes are only
  // asked for again when the geometry changed.
  struct Piece {
    bool circle = false;
    b2Vec2 center;
    float radius = 0;
    std::array<b2Vec2, b2_maxPolygonVertices> points;
    int count = 0;
  };
  static std::vector<Piece> pieces;  // Refresh is never re-entered
  static std::vector<Vector2> pts;
  if (pts.capacity() == 0) {  // room for any shape, once
    pts.reserve(64);
    pieces.reserve(16);
  }
  pieces.clear();
  if (dirty_ || !shapesValid_) {
    GetShapes(shapeCache_);
    shapesValid_ = true;
  }
  const std::vector<Shape>& shapes = shapeCache_;
  float sx = std::sqrt(rel.a * rel.a + rel.b * rel.b);
  float sy = std::sqrt(rel.c * rel.c + rel.d * rel.d);
  auto addPolygon = [&](const std::vector<Vector2>& poly) {
    Piece piece;
    for (Vector2 v : poly) piece.points[static_cast<size_t>(piece.count++)] = b2Vec2(v.x, v.y);
    pieces.push_back(piece);
  };
  for (const Shape& s : shapes) {
    if (s.circle) {
      float r = s.radius * std::max(sx, sy);
      Vector2 at = rel.Apply(s.center);
      // A NaN radius aborts a later step's time-of-impact check; an infinite one or
      // centre poisons the broad-phase.
      if (!std::isfinite(r) || !Finite(at)) {
        WarnLeftOut("size or pose");
        continue;
      }
      if (r < 1e-4f) continue;
      Piece piece;
      piece.circle = true;
      piece.center = b2Vec2(at.x, at.y);
      piece.radius = r;
      pieces.push_back(piece);
      continue;
    }
    pts.clear();
    bool finite = true;
    for (Vector2 p : s.points) {
      pts.push_back(rel.Apply(p));
      finite = finite && Finite(pts.back());
    }
    if (!finite) {
      WarnLeftOut("size or pose");
      continue;
    }
    if (!Usable(pts)) continue;
    if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
    if (IsConvex(pts) && pts.size() <= b2_maxPolygonVertices) {
      addPolygon(pts);
      continue;
    }
    static std::vector<std::array<Vector2, 3>> tris;
    static std::vector<Vector2> work, tp;
    tris.clear();
    work.assign(pts.begin(), pts.end());
    Triangulate(work, tris);
    for (auto& tri : tris) {
      tp.assign(tri.begin(), tri.end());
      if (Usable(tp)) addPolygon(tp);
    }
  }

  // Only the pose on the same body changed (an animated child, a scaled object): reshape
  // the fixtures in place, so touching contacts carry on instead of ending and starting
  // again with fresh callbacks.
  bool sameHost = !dirty_ && body == builtOn_ && rb == attached_.get() &&
                  pieces.size() == fixtures_.size() && !fixtures_.empty();
  for (size_t i = 0; sameHost && i < pieces.size(); ++i)
    sameHost = (fixtures_[i]->GetType() == b2Shape::e_circle) == pieces[i].circle;
  if (sameHost) {
    for (size_t i = 0; i < pieces.size(); ++i) {
      const Piece& pc = pieces[i];
      if (pc.circle) {
        auto* c = static_cast<b2CircleShape*>(fixtures_[i]->GetShape());
        c->m_p = pc.center;
        c->m_radius = pc.radius;
      } else {
        static_cast<b2PolygonShape*>(fixtures_[i]->GetShape())
            ->Set(pc.points.data(), static_cast<int32>(pc.count));
      }
    }
    if (layer != builtLayer_)
      for (b2Fixture* f : fixtures_) f->Refilter();
    body->SetTransform(body->GetPosition(), body->GetAngle());  // refreshes the broad-phase
    body->SetAwake(true);
  } else {
    ClearFixtures();
    if (rb && ownBody_) {
      PhysicsWorld::Get().world()->DestroyBody(ownBody_);
      ownBody_ = nullptr;
    }
    b2FixtureDef def;
    def.friction = friction_;
    def.restitution = bounciness_;
    def.density = density_;
    def.isSensor = isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    for (const Piece& pc : pieces) {
      b2CircleShape circle;
      b2PolygonShape polygon;
      if (pc.circle) {
        circle.m_p = pc.center;
        circle.m_radius = pc.radius;
        def.shape = &circle;
      } else {
        polygon.Set(pc.points.data(), static_cast<int32>(pc.count));
        def.shape = &polygon;
      }
      fixtures_.push_back(body->CreateFixture(&def));
    }
  }
  builtOn_ = body;
  attached_ = rb;
  builtRelative_ = rel;
  builtLayer_ = layer;
  dirty_ = false;
  if (rb) rb->massDirty_ = true;
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
  Physics2D::SyncTransforms();
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint(b2Vec2(worldPoint.x, worldPoint.y))) return true;
  return false;
}

}  // namespace engine
