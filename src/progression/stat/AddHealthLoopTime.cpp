/*
 * Passes a regeneration amount on unrounded to the character controller, or drops it when there is
 * none.
 */
#include "progression/stat/AddHealthLoopTime.hpp"

#include "progression/stat/BaseCharacterController.hpp"

namespace Orvant::Stat {

void AddHealthLoopTime::ChangeHealth(float valueHealth) {
  if (_pController) _pController->AddHealth(valueHealth);
}

}  // namespace Orvant::Stat
