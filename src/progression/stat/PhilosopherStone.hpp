#pragma once
#include "progression/stat/IndependantAttribute.hpp"

namespace Orvant::Stat {

class PlayerController;

/// More damage the more health the player has lost, and one rebirth with extra health.
class PhilosopherStone : public IndependantAttribute {
 public:
  static constexpr const char* kEffectName = "Special/Philosopher Stone";

  explicit PhilosopherStone(PlayerController* pController) : _pController(pController) {}

  float Percent() const { return _percent; }
  void SetPercent(float value) { _percent = value; }
  void SetPercentRebornHp(float hp) { _percentRebornHp = hp; }
  void SetPercentHpToDamage(float step) { _percentHpToDamage = step; }
  bool IsReborned() const { return _isReborned; }

  using Attribute::GetFinal;
  /// (summed multipliers × (1 − health fraction) / step + 1) × `damage`. A step of 0 (or a
  /// player without health) leaves the damage unchanged.
  float GetFinal(float damage) override;
  /// The one rebirth: shows the stone and adds its health; false once used.
  bool Reborn();

 private:
  PlayerController* _pController;
  float _percent = 0;
  bool _isReborned = false;
  float _percentRebornHp = 0;
  float _percentHpToDamage = 0;
};

}  // namespace Orvant::Stat
