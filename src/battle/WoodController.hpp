#pragma once
#include "battle/ObstaclesBase.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class Rigidbody2D;
}

/// The wooden board on a hinge: arrows stick in it and set it turning, one way or the
/// other by where they struck.
class WoodController : public ObstaclesBase {
 public:
  engine::Rigidbody2D* rigBody = nullptr;

  /// Torque for a hit at `hit` on a board centred at `centre`, drawn from the quadrant's
  /// range: left above and right below turn it clockwise (negative).
  static float TorqueFor(engine::Vector2 hit, engine::Vector2 centre);

  void Awake() override;
  void onEnableObj() override;
  void onDisbleObj() override { BreakApart(); }
  void OnTriggerEnter2D(engine::Collider2D* other) override;

 private:
  engine::Vector3 restPosition_{};
  float restRotation_ = 0;
};
