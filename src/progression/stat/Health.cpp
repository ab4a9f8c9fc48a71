#include "progression/stat/Health.hpp"

#include <algorithm>
#include <cmath>

#include "progression/stat/BaseCharacterController.hpp"

namespace Orvant::Stat {

Health::Health(BaseCharacterController* pController, float baseValue, float multiplier)
    : DependantAttribute(baseValue, multiplier), _pController(pController) {}

float Health::Clamp(float value, float max) {
  return std::max(0.0f, std::min(value, max));
}

float Health::Percent(float hp, float max) {
  if (!(max > 0)) return 0;  // no health to speak of: 0 %, never a division by zero
  // hp × 100 / max in double is exact for whole percents, where hp / max × 100 is not
  // (7 / 100 × 100 lands just above 7 and would round up to 8).
  double percent = std::ceil(static_cast<double>(hp) * 100.0 / static_cast<double>(max));
  return static_cast<float>(percent / 100.0);
}

void Health::SetHp(float value) {
  _hpBefore = _hp;
  _hp = Clamp(value, MaxHealth());
}

float Health::GetFinal(float) {
  return MaxHealth();
}

float Health::GetPercent() const {
  return Percent(_hp, MaxHealth());
}

float Health::GetPercentBefore() const {
  return Percent(_hpBefore, MaxHealth());
}

void Health::SetPercent(float percent) {
  SetHp(MaxHealth() * percent);
}

void Health::MinusPercent(float percent) {
  Minus(MaxHealth() * percent);
}

void Health::AddPercent(float bonusHeal) {
  Add(bonusHeal);
}

void Health::Add(float hp) {
  SetHp(Hp() + hp);
  if (Hp() > MaxHealth()) SetHp(MaxHealth());
}

void Health::Minus(float hp) {
  if (!(Hp() > 0)) return;
  SetHp(std::max(0.0f, Hp() - hp));
  if (Hp() <= 0) {
    if (_pController) _pController->isDead = true;
  } else if (_pController) {
    _pController->OnHpLost(hp);
  }
}

bool Health::IsFull() const {
  return _hp >= MaxHealth();
}

}  // namespace Orvant::Stat
