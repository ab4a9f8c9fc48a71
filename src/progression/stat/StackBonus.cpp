/*
 * Notifies the optional OnIncreaseStack callback and leaves the count alone.
 */
#include "progression/stat/StackBonus.hpp"

namespace Orvant::Stat {

void StackBonus::IncreaseStack() {
  if (OnIncreaseStack) OnIncreaseStack();
}

}  // namespace Orvant::Stat
