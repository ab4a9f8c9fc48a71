/*
 * Dresses the displayed hero and plays its upgrade and evolution effects. UpdateHero builds the
 * body and then hangs a head on headPos, picked by the hero's evolution level in the profile. Both
 * effects share one coroutine, which for an evolution also swaps the head before it calls back.
 * Disabling the object puts effects and animation back to rest.
 */
#include "progression/EleCharacter.hpp"

#include <algorithm>

#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Transform.hpp"
#include "gamedata/ObjectDataManager.hpp"
#include "profile/GameNewManager.hpp"
#include "progression/HeroNew.hpp"

void EleCharacter::UpdateHero(int heroId) {
  shownHeroId = heroId;
  // The body comes first because ReplaceHead reads headPos afterwards, so a builder may set it.
  if (buildBody) buildBody(*this, heroId);
  ReplaceHead(heroId);
}

void EleCharacter::ReplaceHead(int heroId) {
  engine::Transform* at = headPos.get();
  if (!at) return;
  ObjectDataManager* data = ObjectDataManager::Instance();
  const HeroNew* hero = data ? data->GetHero(heroId) : nullptr;
  const engine::Template* head = nullptr;
  if (hero && !hero->hairList.empty()) {
    // Stays 0, the first head, when there is no profile or the hero has no slot in it.
    int evolution = 0;
    if (GameNewManager* profile = GameNewManager::Instance()) {
      const DataCreatePlayerInfo* slot = profile->dataPlayerCreated
                                             ? profile->dataPlayerCreated->FindSlotByHeroId(heroId)
                                             : nullptr;
      if (slot) evolution = slot->EvolutionLevel();
    }
    // Clamps to the list: with 3 heads, evolution 5 gives index 2 and -1 gives 0. The list is not
    // empty here, so size() - 1 cannot wrap.
    size_t level = std::min(static_cast<size_t>(std::max(0, evolution)), hero->hairList.size() - 1);
    head = engine::Resources::Load(hero->hairList[level]);
  }
  // The head it wears already stays (the screen opened again shows the same hero).
  if (head && head == headTemplate_ && head_ && head_->transform()->parent() == at &&
      !head_->IsDestroying())
    return;
  // The old head goes even when no new one was found, so a hero without head data does not keep
  // the previous hero's.
  if (!at->children().empty()) engine::Destroy(at->children().front()->gameObject());
  head_ = nullptr;
  headTemplate_ = nullptr;
  if (!head) return;
  engine::GameObject* go = engine::Instantiate(head, at);
  go->transform()->SetLocalPosition({0, 0, 0});
  go->transform()->SetLocalScale({1, 1, 1});
  head_ = go;
  // Remembered so that the next call can recognise the same head and keep the object.
  headTemplate_ = head;
}

void EleCharacter::CallUpgradeAnim(bool isOn) {
  if (engine::Animator* a = charAnim.get()) {
    a->set_enabled(isOn);
    a->SetBool("IsUpgrade", isOn);
  }
  // Runs after the animator is switched off, so that the animator does not write over the pose.
  if (!isOn && pose) pose(*this);
}

void EleCharacter::CallUpgradeGloryEffect(std::function<void()> callback) {
  StartCoroutine(PlayEffect(upgradeGloryEff.get(), nullptr, std::move(callback)));
}

void EleCharacter::CallEvolutionEffect(int heroId, std::function<void()> callback) {
  // The swap happens after the wait, when this component may no longer exist.
  engine::Ref<EleCharacter> self(this);
  StartCoroutine(PlayEffect(
      evolutionEff.get(),
      [self, heroId] {
        if (self) self->ReplaceHead(heroId);
      },
      std::move(callback)));
}

engine::Routine EleCharacter::PlayEffect(engine::GameObject* effect, std::function<void()> before,
                                         std::function<void()> callback) {
  // A raw pointer would not show that the object was destroyed during the wait.
  engine::Ref<engine::GameObject> fx(effect);
  if (fx) {
    fx->SetActive(false);
    fx->SetActive(true);  // restarts its bursts
  }
  co_await engine::WaitForSecondsRealtime{effectDuration};
  if (fx) fx->SetActive(false);
  // Runs ahead of the callback, so after an evolution the caller already finds the new head in
  // place.
  if (before) before();
  if (callback) callback();
}

void EleCharacter::OnDisable() {
  // Routines stop with the object: leave no effect lit for the next visit.
  if (upgradeGloryEff) upgradeGloryEff->SetActive(false);
  if (evolutionEff) evolutionEff->SetActive(false);
  // Also restores the resting pose if an upgrade animation was cut short.
  CallUpgradeAnim(false);
}
