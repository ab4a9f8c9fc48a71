/*
 * Gives access to a character's scene object and event sender, and forwards health changes to its
 * stat controller, ignoring them while it has none.
 */
#include "progression/stat/BaseCharacterController.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "progression/stat/StatController.hpp"

namespace Orvant::Stat {

BaseCharacterController::BaseCharacterController() = default;
// Defined here because destroying the unique_ptr member needs the complete StatController type.
BaseCharacterController::~BaseCharacterController() = default;

engine::GameObject* BaseCharacterController::gameObject() const {
  return _gameObject.get();
}

engine::Component* BaseCharacterController::sender() const {
  return _sender.get();
}

void BaseCharacterController::AddHealth(float value) {
  if (_statController) _statController->AddHealth(value);
}

}  // namespace Orvant::Stat
