#pragma once
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "foundation/E_Component.hpp"

namespace engine {
class Collider2D;
class Rigidbody2D;
class Transform;
}  // namespace engine
class Hero;

/// A coin dropped by a dead enemy: bursts out, falls, and once it has landed flies to the
/// gold counter and pays 1 gold. One that never lands pays nothing.
class Coin : public E_Component {
 public:
  engine::Rigidbody2D* rigidbody2d = nullptr;
  engine::Collider2D* collider2d = nullptr;
  engine::Ref<Hero> objTarget;
  bool isMove = false;  // flying to the counter
  /// World units per second on the way to the counter.
  float speed = 9;
  /// Real seconds between landing and taking off for the counter.
  float landPause = 1;
  /// Game seconds a coin may fall without touching anything before it is given up.
  float fallLimit = 6;

  /// Where flying coins go: the gold counter's point (set by the scene).
  static inline engine::Transform* coinTarget = nullptr;

  /// Launches the coin from where it stands.
  void onFire();
  bool landed() const { return landed_; }

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void Update() override;

 private:
  void Finish(bool pay);
  bool flying_ = false;  // launched and not yet paid or given up
  bool landed_ = false;
  double takeOffAt_ = 0;
  float falling_ = 0;
};
