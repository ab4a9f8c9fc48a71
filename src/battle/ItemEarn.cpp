/*
 * Runs one bonus item through show, hit, flight, payment and hiding. onShow arms the trigger and a
 * hide timer; a hero's arrow then sets collected_, sends the holder towards a booster button or
 * the hero, and starts the delay that ends in getGift. getGift pays and, after the rest of the
 * flight, hides the item, which lets onShow accept the next one.
 */
#include "battle/ItemEarn.hpp"

#include "battle/Arrow.hpp"
#include "battle/GameManager.hpp"
#include "battle/Hero.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"

void ItemEarn::Awake() {
  ins = this;
  Show(false);
}

void ItemEarn::OnDestroy() {
  if (ins == this) ins = nullptr;
}

void ItemEarn::Show(bool on) {
  if (spr) spr->set_enabled(on);
  if (circle) circle->set_enabled(on);
  if (eff) eff->SetActive(on);
}

void ItemEarn::onShow(int kind, bool hadAnim) {
  if (isActive) return;
  isActive = true;
  collected_ = false;
  id = kind;
  transform()->SetLocalPosition({0, 0, 0});
  if (anim) {
    anim->set_enabled(hadAnim);
    if (hadAnim) anim->Play("itemIdle", 0);
  }
  // A kind without a picture keeps the previous sprite, yet the item is still shown.
  if (spr && kind >= 0 && static_cast<size_t>(kind) < items.size())
    spr->sprite = items[static_cast<size_t>(kind)];
  Show(true);
  // onHide leaves the timer running when called from elsewhere, so a leftover one would hide this
  // new item too early.
  if (hideRoutine_) StopCoroutine(hideRoutine_);
  hideRoutine_ = delayFunction(showSeconds, [this] {
    hideRoutine_ = 0;
    onHide();
  });
}

void ItemEarn::onHide() {
  Show(false);
  isActive = false;
}

void ItemEarn::OnTriggerEnter2D(engine::Collider2D* other) {
  // Arrows count only during a running game and only once per showing.
  if (!isActive || collected_ || !GameManager::is_gameStart || !other ||
      !other->CompareTag("Arrow"))
    return;
  Arrow* arrow = other->GetComponentInParent<Arrow>();
  if (!arrow || !arrow->fromHero) return;
  collected_ = true;
  // Off at once: a second arrow of a three-arrow shot must not collect it again.
  if (circle) circle->set_enabled(false);
  if (anim) anim->set_enabled(false);
  // The item is centred in its holder, because the tween moves the holder and not the picture.
  transform()->SetLocalPosition({0, 0, 0});
  transform()->SetLocalRotation(0);
  engine::Transform* holder = parrent ? parrent : transform();
  engine::Transform* target =
      id >= 0 && id < static_cast<int>(targets.size()) ? targets[static_cast<size_t>(id)] : nullptr;
  // The HUD's button of the booster, else the hero it strengthens.
  engine::Vector3 to{};
  bool found = target != nullptr;
  if (found) to = target->position();
  if (!found && buttonPosition && id >= 0 && id < static_cast<int>(kBoosterResource.size()))
    found = buttonPosition(kBoosterResource[static_cast<size_t>(id)], to);
  if (!found)
    if (Hero* hero = GameManager::instance ? GameManager::instance->currentHero.get() : nullptr) {
      engine::Transform* t = hero->bodyPos ? hero->bodyPos : hero->transform();
      to = t->position();
      found = true;
    }
  if (found)
    engine::Tween::Move(holder, to, flySeconds).SetEase(engine::Ease::InOutQuad).SetLink(this);
  if (audioSource && pickClip) audioSource->PlayOneShot(pickClip);
  // Payment comes during the flight: with the defaults getGift runs 1 s after the hit, and hiding
  // follows 0.5 s later, at the flight's 1.5 s.
  delayFunction(giftDelay, [this] { getGift(); });
}

void ItemEarn::getGift() {
  // The kind is an index into the table, so kind 1 pays resource 4. Outside the table it returns
  // before scheduling the hide, which leaves that to onShow's timer.
  if (id < 0 || id >= static_cast<int>(kBoosterResource.size())) return;
  if (giveBooster) giveBooster(kBoosterResource[static_cast<size_t>(id)]);
  // The item has reached its button by the time the flight ends.
  delayFunction(std::max(0.f, flySeconds - giftDelay), [this] {
    if (hideRoutine_) StopCoroutine(hideRoutine_);
    hideRoutine_ = 0;
    onHide();
  });
}
