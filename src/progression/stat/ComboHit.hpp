#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "progression/stat/FinalValue.hpp"

namespace Orvant::Stat {

class PlayerController;

/// The hit combo on the player's object: each hit in a row adds `Percent` to the damage.
class ComboHit : public engine::Component, public FinalValue {
 public:
  static constexpr float TIME_DEACTIVE_COMBO = 2.5f;

  void SetController(PlayerController* controller) { _pController = controller; }

  bool Enable() const { return _enable; }
  int Total() const { return _total; }
  float Percent() const { return _percent; }
  /// Also switches the combo on.
  void SetPercent(float percent) {
    _percent = percent;
    _enable = true;
  }
  void AddCombo() { ++_total; }
  /// Waits 2.5 s of game time, then ends the combo and posts ComboHit 0 and ComboAttackHit None.
  engine::Routine ResetCombo();
  /// (percent × hits + 1) × `damage`.
  float GetFinal(float damage) override;

 private:
  bool _enable = false;
  float _percent = 0;
  int _total = 0;
  PlayerController* _pController = nullptr;
};

}  // namespace Orvant::Stat
