#pragma once
#include <string>

/// What a hero or bow slot stands for.
enum class CharSlotStateType : int { COMING_SOON = 0, LOCKED = 1, UNLOCKED = 2 };

/// The state's name ("UNLOCKED"), as analytics report it.
std::string ToString(CharSlotStateType state);
