#pragma once
#include <cstddef>

#include "battle/BattleTypes.hpp"
#include "engine/core/Component.hpp"

class Person;

/// A hit zone of a character: an arrow in flight that enters it sticks and deals damage.
class BoxTrigger : public engine::Component {
 public:
  BodyParts bodyParts = BodyParts::Body;
  Person* person = nullptr;

  /// Arrows that stick here become children: room for a few is made up front, so a hit
  /// never grows the list mid-battle.
  static constexpr size_t kStuckArrowRoom = 8;

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};
