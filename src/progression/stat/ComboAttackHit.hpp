#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "progression/stat/ComboAttack.hpp"
#include "progression/stat/FinalValue.hpp"

namespace Orvant::Stat {

class PlayerController;

/// The attack combo on the player's object: a hit count told from outside and its tier.
class ComboAttackHit : public engine::Component, public FinalValue {
 public:
  static constexpr int TIME_DEACTIVE_COMBO = 1;

  void SetController(PlayerController* controller) { _pController = controller; }

  bool Enable() const { return _enable; }
  int Total() const { return _total; }
  float Percent() const { return _percent; }
  /// Also switches the combo on.
  void SetPercent(float percent) {
    _percent = percent;
    _enable = true;
  }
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
  /// (percent × count + 1) × `damage`.
  float GetFinal(float damage) override;

 private:
  bool _enable = false;
  float _percent = 0;
  int _total = 0;
  PlayerController* _pController = nullptr;
  ComboAttack _comboAttackCur = ComboAttack::None;
  ComboAttack _comboAttack = ComboAttack::None;
};

}  // namespace Orvant::Stat
