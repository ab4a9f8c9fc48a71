#pragma once
#include "engine/core/Component.hpp"
#include "progression/stat/FinalValue.hpp"

namespace Orvant::Stat {

class PlayerController;

/// What the two combo components share: a hit count on the player's object that adds
/// `Percent` of the damage per hit, and the switch that setting a percent turns on.
class ComboCounter : public engine::Component, public FinalValue {
 public:
  void SetController(PlayerController* controller) { _pController = controller; }

  bool Enable() const { return _enable; }
  int Total() const { return _total; }
  float Percent() const { return _percent; }
  /// Also switches the combo on.
  void SetPercent(float percent) {
    _percent = percent;
    _enable = true;
  }
  /// (percent × count + 1) × `damage`.
  float GetFinal(float damage) override;

 protected:
  bool _enable = false;
  float _percent = 0;
  int _total = 0;
  PlayerController* _pController = nullptr;
};

}  // namespace Orvant::Stat
