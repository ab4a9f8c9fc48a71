#pragma once
#include "battle/BattleTypes.hpp"
#include "engine/core/Component.hpp"

class Person;

/// A hit zone of a character: an arrow in flight that enters it sticks and deals damage.
class BoxTrigger : public engine::Component {
 public:
  BodyParts bodyParts = BodyParts::Body;
  Person* person = nullptr;

  void OnTriggerEnter2D(engine::Collider2D* other) override;
};
