#pragma once
#include "battle/ObstaclesBase.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class Rigidbody2D;
}

/// The hanging rope: arrows stick in it and push it swinging away from the shooter.
class RopeController : public ObstaclesBase {
 public:
  engine::Rigidbody2D* rigBody = nullptr;

  /// Push for a hit at x `hitX` on a rope whose centre is at `centreX`.
  static engine::Vector2 PushFor(float hitX, float centreX);

  void Awake() override;
  void onEnableObj() override;
  void onDisbleObj() override { BreakApart(); }
  void OnTriggerEnter2D(engine::Collider2D* other) override;

 private:
  engine::Vector3 restPosition_{};
  float restRotation_ = 0;
};
