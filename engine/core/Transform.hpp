#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

/// Position, rotation about z (degrees) and scale of an object, relative to its parent.
class Transform final : public Component {
 public:
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p);
  float localRotation() const { return localRotation_; }  // degrees about z
  void SetLocalRotation(float degrees);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);

  Vector3 position() const;
  void SetPosition(Vector3 world);
  float rotation() const;  // world degrees about z
  void SetRotation(float worldDegrees);
  Vector3 lossyScale() const;
  void SetPositionAndRotation(Vector3 p, float deg) {
    SetPosition(p);
    SetRotation(deg);
  }
  void Translate(Vector3 delta) { SetPosition(position() + delta); }
  void Rotate(float degrees) { SetLocalRotation(localRotation_ + degrees); }

  /// Local point to world point, and back.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 localDir) const;
  Vector2 right() const;
  Vector2 up() const;

  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  const std::vector<Transform*>& children() const { return children_; }
  /// Makes room for this many children, so adding them later allocates nothing.
  void ReserveChildren(size_t n) { children_.reserve(n); }
  /// Finds a descendant by name, or by a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* t) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int i);
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }

  /// Bumped whenever this transform or one of its parents moves; lets physics and
  /// renderers notice outside changes cheaply.
  uint64_t version() const;
  /// A stamp that moves on whenever any transform moves, or anything else changes what
  /// physics sees (objects switched on or off, components enabled, layers): when it has not
  /// moved, nothing was changed from outside since it was read.
  static uint64_t clock();
  static void Tick();
  /// Moves on whenever the object tree changes shape: parents, components added or
  /// destroyed, objects or components switched on or off (each also ticks `clock`).
  static uint64_t structureClock();
  static void TickStructure();

  // 2x3 affine matrix of local→world, column-major: [a c tx; b d ty].
  struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, z = 0;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    float det() const { return a * d - b * c; }
  };
  Affine localToWorld() const;

 private:
  friend class GameObject;
  friend class Runtime;
  Vector3 localPosition_{};
  float localRotation_ = 0;
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint64_t ownVersion_ = 0;
  void Touch();
  bool Flipped() const;  // odd number of mirrored axes up the chain
};

}  // namespace engine
