#pragma once
#include <array>

#include "engine/core/Math.hpp"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

/// One point where two colliders touch, in world units.
struct ContactPoint2D {
  Vector2 point;
  Vector2 normal;  // points from the other collider towards this one
  float separation = 0;
};

/// What a collision callback learns about the contact that just began. Seen from the
/// receiver: `collider` is the other one, `otherCollider` the receiver's own.
struct Collision2D {
  Collider2D* collider = nullptr;
  Collider2D* otherCollider = nullptr;
  Rigidbody2D* rigidbody = nullptr;       // body of `collider`, null for a static collider
  Rigidbody2D* otherRigidbody = nullptr;  // body of `otherCollider`
  GameObject* gameObject = nullptr;       // object of `collider`
  Transform* transform = nullptr;
  /// Velocity of the receiver's body minus the other's, at the first contact point.
  Vector2 relativeVelocity;
  std::array<ContactPoint2D, 2> contacts{};
  int contactCount = 0;

  ContactPoint2D GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
  Vector2 normal() const { return contactCount > 0 ? contacts[0].normal : Vector2{}; }
};

}  // namespace engine
