#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;

/// Base of the 2D collider shapes. A collider joins the nearest enabled Rigidbody2D on
/// its object or a parent; without one it is a static collider in the world.
class Collider2D : public Component {
 public:
  bool isTrigger() const { return isTrigger_; }
  void set_isTrigger(bool on);
  Vector2 offset() const { return offset_; }
  void set_offset(Vector2 o);
  float friction() const { return friction_; }
  void set_friction(float f);
  /// Restitution: 0 keeps no bounce, 1 bounces back at full speed.
  float bounciness() const { return bounciness_; }
  void set_bounciness(float b);
  float density() const { return density_; }
  void set_density(float d);

  /// The body this collider belongs to, or null for a static collider.
  Rigidbody2D* attachedRigidbody() const;
  /// Whether the world point lies inside the collider as it is in the world now.
  bool OverlapPoint(Vector2 worldPoint) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  /// A shape in the collider's local space (offset included, scale not yet applied).
  struct Shape {
    bool circle = false;
    Vector2 center;
    float radius = 0;
    std::vector<Vector2> points;  // polygon outline
  };
  /// Writes the shapes over `out`, which holds the last answer: resize it and overwrite its
  /// elements, so a collider whose geometry keeps changing reuses their buffers.
  virtual void GetShapes(std::vector<Shape>& out) const = 0;
  /// Call when the geometry changed so the fixtures are rebuilt before the next step.
  void MarkDirty() { dirty_ = true; }
  /// Asks for the shapes once now, so their buffers (and the fixture list) are there from
  /// when the collider is built: one shown much later, or switched on for the first time in
  /// a battle, then only writes over them.
  void KeepShapes();

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;
  Rigidbody2D* FindBody() const;
  // FindBody, remembered until the object tree changes or a recheck is asked for.
  Rigidbody2D* Body(bool recheck);
  /// Rebuilds fixtures when the shape, the body it belongs to or its pose on that body
  /// changed; `recheck` looks for a new body even if nothing here moved.
  void Refresh(bool recheck);
  void ClearFixtures();
  void DestroyFixtures();
  void ApplyMaterial();
  bool Wanted() const;
  // Logs once that a shape or pose was not usable and is left out of the world.
  void WarnLeftOut(const char* what);

  bool isTrigger_ = false;
  Vector2 offset_;
  float friction_ = 0.4f;
  float bounciness_ = 0;
  float density_ = 1;

  std::vector<b2Fixture*> fixtures_;
  std::vector<Shape> shapeCache_;  // local shapes, asked for again when the geometry changes
  bool shapesValid_ = false;
  b2Body* ownBody_ = nullptr;  // static body for a collider without a Rigidbody2D
  Ref<Rigidbody2D> attached_;
  Ref<Rigidbody2D> foundBody_;
  uint64_t foundAt_ = 0;  // Transform::structureClock() when foundBody_ was looked up
  b2Body* builtOn_ = nullptr;
  Transform::Affine builtRelative_{};
  uint64_t seenVersion_ = 0;
  int builtLayer_ = 0;
  bool dirty_ = true;
  bool warnedLeftOut_ = false;
};

}  // namespace engine
