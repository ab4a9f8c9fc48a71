#pragma once
#include <functional>

#include "progression/stat/DependantAttribute.hpp"

namespace Orvant::Stat {

class BaseCharacterController;

/// A character's health: the attribute's final value is the max health, `Hp` the current
/// health, always kept within [0, max] when assigned.
class Health : public DependantAttribute {
 public:
  /// Max health = `baseValue` with no bonuses; current health starts at 0.
  Health(BaseCharacterController* pController, float baseValue, float multiplier);

  BaseCharacterController* Controller() const { return _pController; }

  virtual float Hp() const { return _hp; }
  /// Remembers the previous health, then stores `value` clamped to [0, max].
  virtual void SetHp(float value);

  using Attribute::GetFinal;
  /// The max health; the figure is ignored.
  float GetFinal(float param) override;

  /// Health as a fraction of max, rounded up to two decimals (0.341 reads 0.35); 0 when max
  /// is 0 or less.
  float GetPercent() const;
  float GetPercentBefore() const;
  void SetPercent(float percent);
  void MinusPercent(float percent);
  /// `bonusHeal` is an absolute amount of health, not a fraction.
  void AddPercent(float bonusHeal);
  void Add(float hp);
  /// Takes `hp` off a living character: at 0 it is marked dead, otherwise told OnHpLost(hp).
  void Minus(float hp);
  bool IsFull() const;

  /// Never called by the library; kept for screens that follow health.
  std::function<void(float, float)> OnChange = [](float, float) {};

 protected:
  float MaxHealth() const { return _finalValue; }
  static float Clamp(float value, float max);
  static float Percent(float hp, float max);

  BaseCharacterController* _pController = nullptr;
  float _hp = 0;
  float _hpBefore = 0;
};

}  // namespace Orvant::Stat
