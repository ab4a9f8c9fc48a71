/*
 * Carries an obstacle through whole, broken and gone. BreakApart hides the picture and collider at
 * once and leaves a delayed routine to switch the holder off; onEnableObj cancels that routine
 * before anything else, so an old switch-off cannot hide an obstacle that was just placed again.
 */
#include "battle/ObstaclesBase.hpp"

#include "battle/Arrow.hpp"
#include "battle/ObjectPooling.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"

engine::GameObject* ObstaclesBase::holder() const {
  engine::Transform* p = transform()->parent();
  return p ? p->gameObject() : gameObject();
}

void ObstaclesBase::onEnableObj() {
  if (offRoutine_) StopCoroutine(offRoutine_);
  offRoutine_ = 0;
  broken_ = false;
  if (impack) impack->SetActive(false);
  if (spr) spr->set_enabled(true);
  if (pcollider) pcollider->set_enabled(true);
}

void ObstaclesBase::BreakApart() {
  broken_ = true;
  if (impack) impack->SetActive(true);
  if (spr) spr->set_enabled(false);
  if (pcollider) pcollider->set_enabled(false);
  if (offRoutine_) StopCoroutine(offRoutine_);
  offRoutine_ = delayFunction(breakSeconds, [this] {
    // Cleared first because this routine has now run; a stale id would be passed to StopCoroutine
    // on the next enable.
    offRoutine_ = 0;
    // Arrows caught by it would come back with it, still stuck, next time it is placed.
    if (ObjectPooling* pool = ObjectPooling::Instance())
      pool->ReclaimStuckArrows(holder()->transform());
    holder()->SetActive(false);
  });
}

void ObstaclesBase::playSound() {
  if (audioSource && clip) audioSource->PlayOneShot(clip);
}

Arrow* ObstaclesBase::FlyingArrow(engine::Collider2D* other) {
  if (!other || !other->CompareTag("Arrow")) return nullptr;
  Arrow* arrow = other->GetComponentInParent<Arrow>();
  // An arrow with isFire off gives null, so callers need just one check.
  return arrow && arrow->isFire ? arrow : nullptr;
}
