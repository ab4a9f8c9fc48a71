/*
 * Turns a slot state into text.
 */
#include "progression/CharSlotStateType.hpp"

std::string ToString(CharSlotStateType state) {
  switch (state) {
    case CharSlotStateType::COMING_SOON:
      return "COMING_SOON";
    case CharSlotStateType::LOCKED:
      return "LOCKED";
    case CharSlotStateType::UNLOCKED:
      return "UNLOCKED";
  }
  // A value outside the enum prints as its number, so 7 gives "7".
  return std::to_string(static_cast<int>(state));
}
