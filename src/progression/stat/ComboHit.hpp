#pragma once
#include "engine/core/Routine.hpp"
#include "progression/stat/ComboCounter.hpp"

namespace Orvant::Stat {

/// The hit combo on the player's object: each hit in a row adds `Percent` to the damage.
class ComboHit : public ComboCounter {
 public:
  static constexpr float TIME_DEACTIVE_COMBO = 2.5f;

  void AddCombo() { ++_total; }
  /// Waits 2.5 s of game time, then ends the combo and posts ComboHit 0 and ComboAttackHit None.
  engine::Routine ResetCombo();
};

}  // namespace Orvant::Stat
