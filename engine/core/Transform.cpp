/*
 * Stores placement relative to the parent and computes world values on demand by walking up the
 * parent chain, so no world value is cached. World setters convert back into the parent's frame.
 * Changes stamp the transform from one shared counter, and a second counter follows the shape of
 * the tree.
 */
#include "engine/core/Transform.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"

namespace engine {

namespace {
uint64_t g_transformClock = 1;
uint64_t g_structureClock = 1;
}  // namespace

void Transform::Touch() {
  ownVersion_ = ++g_transformClock;
}

uint64_t Transform::clock() {
  return g_transformClock;
}

void Transform::Tick() {
  ++g_transformClock;
}

uint64_t Transform::structureClock() {
  return g_structureClock;
}

void Transform::TickStructure() {
  ++g_structureClock;
  ++g_transformClock;
}

// The newest stamp on the chain is the answer: own 5, parent 9, grandparent 7 gives 9. SetParent
// also touches, so leaving a recently moved parent cannot lower the result.
uint64_t Transform::version() const {
  uint64_t v = ownVersion_;
  for (const Transform* p = parent_; p; p = p->parent_) v = std::max(v, p->ownVersion_);
  return v;
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  Touch();
}
void Transform::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  Touch();
}
void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  Touch();
}

// Scale is applied first, then rotation, then translation, with the parent's matrix multiplied on
// the left. Depth stays outside the matrix and just adds up: z 2 under a parent at z 3 gives 5.
Transform::Affine Transform::localToWorld() const {
  float r = localRotation_ * Mathf::Deg2Rad;
  float cs = std::cos(r), sn = std::sin(r);
  Affine l;
  l.a = cs * localScale_.x;
  l.b = sn * localScale_.x;
  l.c = -sn * localScale_.y;
  l.d = cs * localScale_.y;
  l.tx = localPosition_.x;
  l.ty = localPosition_.y;
  l.z = localPosition_.z;
  if (!parent_) return l;
  Affine p = parent_->localToWorld();
  Affine w;
  w.a = p.a * l.a + p.c * l.b;
  w.b = p.b * l.a + p.d * l.b;
  w.c = p.a * l.c + p.c * l.d;
  w.d = p.b * l.c + p.d * l.d;
  w.tx = p.a * l.tx + p.c * l.ty + p.tx;
  w.ty = p.b * l.tx + p.d * l.ty + p.ty;
  w.z = p.z + l.z;
  return w;
}

Vector3 Transform::position() const {
  Affine m = localToWorld();
  return {m.tx, m.ty, m.z};
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  Affine m = localToWorld();
  Vector2 p = m.Apply({local.x, local.y});
  return {p.x, p.y, m.z + local.z};
}

// Undoes the translation, then applies the inverse 2x2 matrix. With no rotation, scale 2 and x 10,
// world x 14 becomes 2 * 4 / 4 = 2. A collapsed axis has no inverse, so a near-zero determinant
// yields the zero vector.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Affine m = localToWorld();
  float det = m.det();
  if (std::fabs(det) < 1e-12f) return {};
  float x = world.x - m.tx, y = world.y - m.ty;
  return {(m.d * x - m.c * y) / det, (-m.b * x + m.a * y) / det, world.z - m.z};
}

Vector3 Transform::TransformDirection(Vector3 d) const {
  float r = rotation() * Mathf::Deg2Rad;
  float cs = std::cos(r), sn = std::sin(r);
  return {cs * d.x - sn * d.y, sn * d.x + cs * d.y, d.z};
}

Vector2 Transform::right() const {
  Vector3 v = TransformDirection({1, 0, 0});
  return {v.x, v.y};
}
Vector2 Transform::up() const {
  Vector3 v = TransformDirection({0, 1, 0});
  return {v.x, v.y};
}

void Transform::SetPosition(Vector3 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  Touch();
}

bool Transform::Flipped() const {
  bool f = false;
  for (const Transform* t = this; t; t = t->parent_)
    if ((t->localScale_.x < 0) != (t->localScale_.y < 0)) f = !f;
  return f;
}

// A mirrored parent turns its children the other way: parent at 90 and child at 30 give 120, or 60
// when the parent is flipped.
float Transform::rotation() const {
  if (!parent_) return localRotation_;
  return parent_->rotation() + (parent_->Flipped() ? -localRotation_ : localRotation_);
}

void Transform::SetRotation(float worldDegrees) {
  if (!parent_) {
    localRotation_ = worldDegrees;
  } else {
    float rel = worldDegrees - parent_->rotation();
    localRotation_ = parent_->Flipped() ? -rel : rel;
  }
  Touch();
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) {
    s.x *= p->localScale_.x;
    s.y *= p->localScale_.y;
    s.z *= p->localScale_.z;
  }
  return s;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// A transform counts as its own child here, which lets SetParent refuse itself as parent with the
// same test.
bool Transform::IsChildOf(const Transform* t) const {
  for (const Transform* p = this; p; p = p->parent_)
    if (p == t) return true;
  return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  Vector3 wp{};
  float wr = 0;
  Vector3 ws{};
  // Read before relinking, since these getters walk the old parent chain.
  if (worldPositionStays) {
    wp = position();
    wr = rotation();
    ws = lossyScale();
  }
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3{1, 1, 1};
    // A near-zero parent scale cannot be divided out, so the world scale is stored as it is;
    // otherwise world 6 under parent 2 gives local 3.
    auto div = [](float a, float b) { return std::fabs(b) < 1e-9f ? a : a / b; };
    localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
  }
  Touch();
  TickStructure();
  gameObject()->OnParentChanged();
}

// The first name is matched against direct children only, and the rest of the path is searched
// below the match. If that fails, the next child with the same name is tried.
Transform* Transform::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->gameObject()->name() == head) {
      if (slash == std::string_view::npos) return c;
      if (Transform* t = c->Find(path.substr(slash + 1))) return t;
    }
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

// The index counts places after this one is taken out: moving A to 1 in A, B, C gives B, A, C. Too
// large an index is clamped to last.
void Transform::SetSiblingIndex(int i) {
  if (!parent_) return;
  auto& v = parent_->children_;
  std::erase(v, this);
  size_t at = static_cast<size_t>(std::clamp(i, 0, static_cast<int>(v.size())));
  v.insert(v.begin() + static_cast<std::ptrdiff_t>(at), this);
}

}  // namespace engine
