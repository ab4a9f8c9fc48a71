#pragma once
#include <cstdint>

#include "engine/core/Math.hpp"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

/// Result of a ray cast; false when nothing was hit.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Transform* transform = nullptr;
  Vector2 point;
  Vector2 normal;
  float distance = 0;
  float fraction = 0;
  explicit operator bool() const { return collider != nullptr; }
};

/// Global physics settings and queries. There is one simulated world; bodies live as
/// long as their components and only active ones take part.
class Physics2D {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr uint32_t kAllLayers = 0xffffffffu;

  static inline Vector2 gravity{0, -9.81f};
  static inline int velocityIterations = 8;
  static inline int positionIterations = 3;
  /// Whether ray casts and point queries report trigger colliders.
  static inline bool queriesHitTriggers = true;

  /// Stops (or restores) contacts between objects on layers a and b.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  /// Layers that collide with `layer`, as a bit mask.
  static uint32_t GetLayerCollisionMask(int layer);

  /// First collider along the ray within `distance`, on a layer in `layerMask`.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = 1e6f,
                              uint32_t layerMask = kAllLayers);
  /// A collider that contains the world point, or null.
  static Collider2D* OverlapPoint(Vector2 point, uint32_t layerMask = kAllLayers);

  /// Pushes transform changes into the world now instead of before the next step.
  static void SyncTransforms();
  /// Gravity, iterations and the layer matrix back to their defaults (tests, restarts).
  static void ResetSettings();
};

}  // namespace engine
