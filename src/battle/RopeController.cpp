/*
 * Lets a hanging rope catch flying arrows and swing from the hit. Awake stores the rest pose, and
 * onEnableObj puts it back with all motion cleared, so an earlier swing does not carry over.
 */
#include "battle/RopeController.hpp"

#include "battle/Arrow.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/Rigidbody2D.hpp"

engine::Vector2 RopeController::PushFor(float hitX, float centreX) {
  // A hit left of the centre pushes right with 1000 or more; a hit exactly on the centre counts as
  // the right side and pushes left.
  int x = hitX < centreX ? engine::Random::Range(1000, 2000) : engine::Random::Range(-2000, -1000);
  return {static_cast<float>(x), 50};
}

void RopeController::Awake() {
  engine::Transform* t = rigBody ? rigBody->transform() : transform();
  restPosition_ = t->localPosition();
  restRotation_ = t->localRotation();
}

void RopeController::onEnableObj() {
  ObstaclesBase::onEnableObj();
  if (!rigBody) return;
  rigBody->transform()->SetLocalPosition(restPosition_);
  rigBody->transform()->SetLocalRotation(restRotation_);
  rigBody->set_velocity({});
  rigBody->set_angularVelocity(0);
}

void RopeController::OnTriggerEnter2D(engine::Collider2D* other) {
  if (broken()) return;
  Arrow* arrow = FlyingArrow(other);
  if (!arrow) return;
  engine::Transform* rope = rigBody ? rigBody->transform() : transform();
  // Read before StickTo, so the push depends on where the tip was at contact.
  engine::Vector3 tip =
      arrow->arrowHead ? arrow->arrowHead->transform()->position() : arrow->transform()->position();
  arrow->StickTo(rope);
  if (rigBody) rigBody->AddForce(PushFor(tip.x, rope->position().x));
  playSound();
}
