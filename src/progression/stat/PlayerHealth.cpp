#include "progression/stat/PlayerHealth.hpp"

#include <cmath>

#include "foundation/EventDispatcher.hpp"
#include "progression/stat/AddHealthLoopTime.hpp"
#include "progression/stat/Bonus.hpp"
#include "progression/stat/HealthUnit.hpp"
#include "progression/stat/PlayerController.hpp"

namespace Orvant::Stat {

PlayerHealth::PlayerHealth(PlayerController* pController, float baseValue, float multiplier)
    : Health(nullptr, baseValue, multiplier) {
  // As if this class's own recalculation had run from a max of 0: the player starts full.
  // The controller is linked only afterwards, so the start posts nothing.
  _finalValue = 0;
  PlayerHealth::Calculate();
  _pController = pController;
}

PlayerController* PlayerHealth::pController() const {
  return static_cast<PlayerController*>(_pController);
}

void PlayerHealth::SetHp(float value) {
  _hp = Clamp(value, MaxHealth());
  if (!_pController) return;
  // Without a bus in the scene nobody could be listening; posting would only make one.
  if (EventDispatcher::IsNull()) return;
  EventDispatcher::Instance()->PostEvent(EventID::ChangeHP, _pController->sender(), std::any(this));
}

void PlayerHealth::Calculate() {
  float oldMax = _finalValue;
  ApplyBonus();
  _finalValue = (_baseValue + _bonusValue) * (1 + _bonusMultiplier);
  if (_finalValue > oldMax) Add(_finalValue - oldMax);
}

float PlayerHealth::GetHealthRegen(const std::shared_ptr<HealthUnit>& unit) const {
  return unit ? unit->GetFinal(MaxHealth()) : 0;
}

void PlayerHealth::AddRounded(const std::shared_ptr<HealthUnit>& unit) {
  if (!unit) return;
  float amount = GetHealthRegen(unit);
  // Halves go to the even integer (2.5 gives 2, 3.5 gives 4).
  if (amount > 0 && _pController) _pController->AddHealth(std::nearbyint(amount));
}

void PlayerHealth::AddWhenAttack() {
  AddRounded(_valueWhenAttack);
}
void PlayerHealth::AddWhenBeAttacked() {
  AddRounded(_valueWhenBeAttacked);
}
void PlayerHealth::AddWhenKillEnemy() {
  AddRounded(_valueWhenKillEnemy);
}

void PlayerHealth::Set_AddHealthLoopTime(float time, const std::shared_ptr<Bonus>& bonus) {
  if (!_addHealthLoopTime) {
    _addHealthLoopTime = std::make_shared<AddHealthLoopTime>(_pController);
    _addHealthLoopTime->SetTime(time);
  }
  _addHealthLoopTime->AddBonus(bonus);
  _addHealthLoopTime->Run();
}

}  // namespace Orvant::Stat
