/*
 * Routes the health changes asked of a character to its health attribute, which does the clamping
 * and handles death; without that attribute the requests do nothing.
 */
#include "progression/stat/StatController.hpp"

#include "progression/stat/Health.hpp"
#include "progression/stat/PhysicalDamage.hpp"
#include "progression/stat/PhysicalDefense.hpp"

namespace Orvant::Stat {

StatController::~StatController() = default;

void StatController::InitStats(BaseCharacterController& controller) {
  _controller = &controller;
}

void StatController::SetFullHp() {
  if (health) health->SetHp(health->FinalValue());
}

void StatController::UpdateHp() {
  // Storing the same value looks idle, but SetHp clamps to the current max: 80 health under a max
  // lowered to 60 becomes 60.
  if (health) health->SetHp(health->Hp());
}

void StatController::ReduceHealth(float healthValue, engine::Transform*, bool) {
  if (health) health->Minus(healthValue);
}

void StatController::ReduceHealthEachTime(float healthValue, engine::Transform*) {
  if (health) health->Minus(healthValue);
}

void StatController::AddHealth(float healthValue) {
  if (health) health->Add(healthValue);
}

void StatController::AddPercentHealth(float bonusHeal, engine::Transform*) {
  if (health) health->AddPercent(bonusHeal);
}

void StatController::ReducePercentHealth(float percent, engine::Transform*) {
  // `percent` is a fraction of max health: 0.25 with a max of 200 takes off 50.
  if (health) health->MinusPercent(percent);
}

}  // namespace Orvant::Stat
