/*
 * Scales damage by the health the player is missing and grants a single rebirth. Both reach the
 * health through the controller's stats and do without it when a link on the way is null.
 */
#include "progression/stat/PhilosopherStone.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "gamedata/ObjectDataManager.hpp"
#include "progression/stat/PlayerController.hpp"
#include "progression/stat/PlayerHealth.hpp"
#include "progression/stat/StatPlayerController.hpp"

namespace Orvant::Stat {

namespace {

PlayerHealth* HealthOf(PlayerController* controller) {
  StatPlayerController* stats = controller ? controller->statPlayer() : nullptr;
  return stats ? stats->playerHealth() : nullptr;
}

}  // namespace

float PhilosopherStone::GetFinal(float damage) {
  PlayerHealth* health = HealthOf(_pController);
  if (_percentHpToDamage == 0 || !health) return damage;
  // GetPercent rounds up to whole percents, so 65.9 % lost counts as 65 %.
  double lost = 1.0 - static_cast<double>(health->GetPercent());
  // With multipliers summing to 0.5, a step of 0.1 and 0.3 of the health lost, the factor is about
  // 0.5 × 3 + 1 = 2.5.
  double factor = static_cast<double>(_bonusMultiplier) * (lost / _percentHpToDamage) + 1.0;
  return static_cast<float>(factor * damage);
}

bool PhilosopherStone::Reborn() {
  if (_isReborned) return false;
  // Set before the health is added: that can post ChangeHP, and a listener calling back in must
  // find the rebirth spent.
  _isReborned = true;
  engine::GameObject* body = _pController ? _pController->gameObject() : nullptr;
  if (body && !ObjectDataManager::IsQuitting()) {
    if (ObjectDataManager* data = ObjectDataManager::Instance()) {
      if (engine::GameObject* effect = data->GetAccessory(kEffectName)) {
        effect->transform()->SetParent(body->transform(), false);
        effect->transform()->SetLocalPosition({0, 0, 0});
        effect->transform()->SetLocalRotation(0);
        effect->transform()->SetLocalScale({0, 0, 0});
      }
    }
  }
  if (PlayerHealth* health = HealthOf(_pController)) health->Add(_percentRebornHp);
  return true;
}

}  // namespace Orvant::Stat
