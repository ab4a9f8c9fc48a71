/*
 * Keeps an attribute's bonus list and re-sums it through the virtual Calculate whenever the base,
 * the multiplier or the list changes. The version here refreshes only the two bonus sums; a
 * subclass such as DependantAttribute turns them into _finalValue, which both GetFinal forms
 * return. Timed removal waits in a coroutine and ends in the same RemoveBonus.
 */
#include "progression/stat/Attribute.hpp"

#include <algorithm>

#include "engine/core/Routine.hpp"
#include "profile/GameNewManager.hpp"
#include "progression/stat/Bonus.hpp"

namespace Orvant::Stat {

namespace {

engine::Routine RemoveLater(std::weak_ptr<Attribute> attribute, std::shared_ptr<Bonus> bonus,
                            float time) {
  co_await engine::WaitForSeconds{time};
  // Locked only after the wait, so a pending timer does not keep the attribute alive, though it
  // does hold the bonus.
  if (std::shared_ptr<Attribute> live = attribute.lock()) live->RemoveBonus(bonus);
}

}  // namespace

Attribute::Attribute(float baseValue, float multiplier) : Stat(baseValue, multiplier) {
  // Overrides are not reached from a base constructor, so a subclass has to run its own Calculate
  // in its constructor.
  Attribute::Calculate();
}

void Attribute::SetBaseValue(float value) {
  _baseValue = value;
  Calculate();
}

void Attribute::SetMultiplier(float value) {
  _multiplier = value;
  Calculate();
}

float Attribute::GetFinal(float) {
  return _finalValue;
}

float Attribute::GetFinal(float, float) {
  return _finalValue;
}

void Attribute::Calculate() {
  ApplyBonus();
}

void Attribute::ApplyBonus() {
  // Both sums restart at zero, so repeated calls do not pile up.
  _bonusValue = 0;
  _bonusMultiplier = 0;
  for (const std::shared_ptr<Bonus>& bonus : _bonuses) {
    _bonusValue += bonus->BaseValue();
    _bonusMultiplier += bonus->Multiplier();
  }
}

void Attribute::AddBonus(const std::shared_ptr<Bonus>& bonus) {
  if (!bonus) return;
  _enable = true;
  _bonuses.push_back(bonus);
  // Yields an empty pointer unless a shared_ptr already owns this attribute.
  bonus->AddParent(weak_from_this());
  Calculate();
}

bool Attribute::RemoveBonus(const std::shared_ptr<Bonus>& bonus) {
  auto it = std::find(_bonuses.begin(), _bonuses.end(), bonus);
  if (it == _bonuses.end()) return false;
  _bonuses.erase(it);
  Calculate();
  return true;
}

void Attribute::DelayRemoveBonus(float time, const std::shared_ptr<Bonus>& bonus) {
  if (time <= 0) {
    RemoveBonus(bonus);
    return;
  }
  // Without a host no timer starts and the bonus stays in the list.
  if (engine::Component* host = TimerHost())
    host->StartCoroutine(RemoveLater(weak_from_this(), bonus, time));
}

bool Attribute::IsContain(const std::shared_ptr<Bonus>& bonus) const {
  return std::find(_bonuses.begin(), _bonuses.end(), bonus) != _bonuses.end();
}

engine::Component* Attribute::TimerHost() {
  if (GameNewManager::IsQuitting()) return nullptr;
  return GameNewManager::Instance();
}

}  // namespace Orvant::Stat
