/*
 * Gives the player's defence the same constructor arguments as the player's damage; the
 * subtraction itself is inherited from PhysicalDefense.
 */
#pragma once
#include "progression/stat/PhysicalDefense.hpp"

namespace Orvant::Stat {

class PlayerController;

/// The player's physical defence.
class PlayerPhysicalDefense : public PhysicalDefense {
 public:
  PlayerPhysicalDefense(PlayerController* pController, float baseValue, float multiplier)
      : PhysicalDefense(baseValue, multiplier), _pController(pController) {}

 private:
  PlayerController* _pController;
};

}  // namespace Orvant::Stat
