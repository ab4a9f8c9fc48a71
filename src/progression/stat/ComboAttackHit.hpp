#pragma once
#include "engine/core/Routine.hpp"
#include "progression/stat/ComboAttack.hpp"
#include "progression/stat/ComboCounter.hpp"

namespace Orvant::Stat {

/// The attack combo on the player's object: a hit count told from outside and its tier.
class ComboAttackHit : public ComboCounter {
 public:
  static constexpr int TIME_DEACTIVE_COMBO = 1;

  /// Replaces the count.
  void AddCombo(int total) { _total = total; }
  /// The highest tier whose value is below the count, remembered; None (not remembered) when
  /// the count is 0 or less.
  ComboAttack comboAttack();
  void SetComboAttack(ComboAttack tier) { _comboAttackCur = _comboAttack = tier; }
  ComboAttack CurrentComboAttack() const { return _comboAttackCur; }
  ComboAttack LastComboAttack() const { return _comboAttack; }
  /// Waits 1 s of game time, then clears the current tier and posts ComboAttackHit None.
  engine::Routine ResetCombo();

 private:
  ComboAttack _comboAttackCur = ComboAttack::None;
  ComboAttack _comboAttack = ComboAttack::None;
};

}  // namespace Orvant::Stat
