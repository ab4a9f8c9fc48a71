/*
 * Connects the battle's effect callbacks to the pooled objects that show them. Person::hit tests
 * its callbacks before calling, so after Uninstall clears them hits still count but show no number
 * or headshot.
 */
#include "battle/SceneryHooks.hpp"

#include "battle/BattleContext.hpp"
#include "battle/Coin.hpp"
#include "battle/Hero.hpp"
#include "battle/ItemEarn.hpp"
#include "battle/NumberSpr.hpp"
#include "battle/ObjectPooling.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"

using engine::Vector3;

void SceneryHooks::Install() {
  BattleEffects::damageNumber = [](Vector3 at, int amount) {
    if (NumberSpr* n = ObjectPooling::Instance()->getEffNum()) n->onShow(amount, at, NumberSpr::HitColor());
  };
  BattleEffects::headshot = [](Vector3 at) {
    if (engine::GameObject* fx = ObjectPooling::Instance()->getEffectHeadshot()) {
      // Placed before it is switched on, so a reused effect does not appear at its last position.
      fx->transform()->SetPosition(at);
      fx->SetActive(true);
    }
  };
  BattleEffects::coins = [](Vector3 at, int count, Hero* target) {
    // The sound plays once for the whole burst, not per coin, and not at all for a count of 0.
    if (count > 0)
      if (auto& sound = BattleContext::Get().playSound) sound("coinBurst");
    ObjectPooling* pool = ObjectPooling::Instance();
    for (int i = 0; i < count; ++i) {
      Coin* coin = pool->getCoin();
      if (!coin) return;
      // Target and position are set before onFire() starts the coin.
      coin->objTarget = target;
      // A little spread so they do not leave as one lump.
      coin->transform()->SetPosition(at + Vector3{engine::Random::Range(-0.15f, 0.15f),
                                                  0.5f + engine::Random::Range(0.f, 0.3f), 0});
      coin->onFire();
    }
  };
  BattleEffects::healGlow = [](Hero* hero, float) {
    if (hero) ObjectPooling::Instance()->CallHealingEffect(hero->transform());
  };
  BattleContext::Get().showBonusItem = [](Vector3 at, int kind, bool animated) {
    ItemEarn* item = ItemEarn::ins;
    // A request made while an item is showing is dropped, and the check comes before the move so
    // the visible item stays in place.
    if (!item || item->isActive) return;
    if (item->parrent) item->parrent->SetPosition(at);
    item->onShow(kind, animated);
  };
}

void SceneryHooks::Uninstall() {
  BattleEffects::damageNumber = nullptr;
  BattleEffects::headshot = nullptr;
  BattleEffects::coins = nullptr;
  BattleEffects::healGlow = nullptr;
  BattleContext::Get().showBonusItem = nullptr;
}
