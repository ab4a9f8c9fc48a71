#include "battle/WoodController.hpp"

#include "battle/Arrow.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace {

float RandFloat(int lo, int hiInclusive) {
  return static_cast<float>(engine::Random::Range(lo, hiInclusive + 1));
}

// The arrow's own position: its tip may already be past the middle of a thin board when the
// contact is reported, the shaft is still on the side it came from.
engine::Vector2 HitPoint(const Arrow& arrow) {
  return arrow.transform()->position();
}

}  // namespace

float WoodController::TorqueFor(engine::Vector2 hit, engine::Vector2 centre) {
  bool above = hit.y >= centre.y;
  if (hit.x < centre.x) return above ? RandFloat(-50, -21) : RandFloat(20, 49);
  return above ? RandFloat(20, 49) : engine::Random::Range(-50.f, -20.f);
}

void WoodController::Awake() {
  restPosition_ = transform()->localPosition();
  restRotation_ = transform()->localRotation();
}

void WoodController::onEnableObj() {
  ObstaclesBase::onEnableObj();
  // A new round finds the board hanging still.
  transform()->SetLocalPosition(restPosition_);
  transform()->SetLocalRotation(restRotation_);
  if (rigBody) {
    rigBody->set_velocity({});
    rigBody->set_angularVelocity(0);
  }
}

void WoodController::OnTriggerEnter2D(engine::Collider2D* other) {
  if (broken()) return;
  Arrow* arrow = FlyingArrow(other);
  if (!arrow) return;
  engine::Vector2 hit = HitPoint(*arrow);
  arrow->StickTo(transform());
  if (rigBody) rigBody->AddTorque(TorqueFor(hit, transform()->position()));
  playSound();
}
