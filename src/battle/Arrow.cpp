/*
 * Takes an arrow from the bowstring back to the pool. onSetup resets it as a static body with its
 * collider off and stores the id that later picks the trail; fire detaches it, makes it dynamic
 * and pushes it. A flight ends by sticking, by being deflected or by leaving the bounds, and each
 * of these ends in destroyArrowNow, which hands the arrow to the pool. isFire links the steps:
 * once it is cleared, Update stops turning the arrow and trigger contacts are ignored.
 */
#include "battle/Arrow.hpp"

#include <cmath>

#include "battle/BattleContext.hpp"
#include "battle/BattleTypes.hpp"
#include "battle/ObjectPooling.hpp"
#include "battle/ShawController.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"

using engine::RigidbodyType2D;

namespace {

// Which of the eight trails each bow id shows; ids past the table use trail 6.
constexpr int kTrailByBow[] = {0, 3, 2, 2, 5, 3, 7, 5, 4, 5, 7, 1, 5, 0, 5, 2, 4, 4, 1, 4, 3, 2};

// Arrows further out than this have left the battle and go back to the pool.
constexpr float kBoundLow = -6, kBoundSide = 6;

}  // namespace

int Arrow::TrailIndex(int bowId) {
  // Negative ids fall back too, so the result stays within 0..7 and getEffect can index trailEff
  // unchecked.
  if (bowId < 0 || bowId >= static_cast<int>(std::size(kTrailByBow))) return 6;
  return kTrailByBow[bowId];
}

engine::GameObject* Arrow::getEffect(int bowId) const {
  return trailEff[static_cast<size_t>(TrailIndex(bowId))];
}

void Arrow::onSetup(int bowId) {
  id = bowId;
  // A fade still pending from the last use would send the reused arrow back to the pool
  // mid-battle.
  if (fadeRoutine_) StopCoroutine(fadeRoutine_);
  fadeRoutine_ = 0;
  if (cir2d) cir2d->set_isTrigger(true), cir2d->set_enabled(false);
  if (rigid) {
    rigid->set_bodyType(RigidbodyType2D::Static);
    // StickTo switches simulation off, so a reused arrow needs it back on.
    rigid->set_simulated(true);
  }
  if (spr) {
    spr->sortingOrder = 50;
    spr->color.a = 1;
  }
  isFire = false;
  if (trailObj) trailObj->SetActive(false);
  trailObj = nullptr;
  ShowFire(false);
  if (anim) anim->Play("arrowIdle", 0);
}

void Arrow::fire(float force, bool fromHeroShot) {
  fromHero = fromHeroShot;
  isFire = true;
  gameObject()->set_layer(fromHero ? BattleLayers::HeroArrow : BattleLayers::EnemyArrow);
  if (cir2d) {
    cir2d->gameObject()->set_layer(gameObject()->layer());
    cir2d->set_enabled(true);
  }
  if (trailObj) trailObj->SetActive(false);
  trailObj = getEffect(id);
  if (trailObj) trailObj->SetActive(true);
  engine::Vector3 tip = arrowHead ? arrowHead->transform()->position() : transform()->position();
  // Not normalised: the distance from the arrow's origin to its tip scales the launch force.
  engine::Vector2 dir = engine::Vector2(tip) - engine::Vector2(transform()->position());
  // Must come before AddForce, since a static body ignores forces.
  if (rigid) rigid->set_bodyType(RigidbodyType2D::Dynamic);
  transform()->SetParent(nullptr, true);
  // Read after detaching, so a parent's flip shows in localScale. A mirrored arrow flying straight
  // left has a velocity angle of 180; adding 180 gives 360, no rotation, and the mirrored sprite
  // already points left.
  sub = transform()->localScale().x > 0 ? 0.f : 180.f;
  if (rigid) {
    rigid->set_velocity({});
    rigid->set_angularVelocity(0);
    rigid->AddForce(dir * BattleTuning::ARROW_FORCE * force);
  }
  if (audioSource && shotClip) {
    audioSource->PlayOneShot(shotClip);
  } else if (auto& play = BattleContext::Get().playSound) {
    play("shot");
  }
}

void Arrow::Update() {
  if (!isFire || !rigid) return;
  engine::Vector2 v = rigid->velocity();
  // Zero velocity has no direction; atan2 would give 0 and snap the arrow level.
  if (v.x == 0 && v.y == 0) return;
  transform()->SetRotation(std::atan2(v.y, v.x) * engine::Mathf::Rad2Deg + sub);
  engine::Vector3 p = transform()->position();
  if (p.y < kBoundLow || p.x < -kBoundSide || p.x > kBoundSide) destroyArrowNow();
}

void Arrow::LateUpdate() {
  // A deflected arrow falls freely; it still leaves through the bounds.
  if (isFire || !inPlay || !rigid || rigid->bodyType() != RigidbodyType2D::Dynamic) return;
  engine::Vector3 p = transform()->position();
  if (p.y < kBoundLow || p.x < -kBoundSide || p.x > kBoundSide) destroyArrowNow();
}

void Arrow::destroyArrow() {
  if (anim) anim->Play("arrowFade", 0);
  // Restarting the timer leaves a single return to the pool pending, however often this is called.
  if (fadeRoutine_) StopCoroutine(fadeRoutine_);
  fadeRoutine_ = delayFunction(1.5f, [this] { destroyArrowNow(); });
}

void Arrow::destroyArrowNow() {
  if (fadeRoutine_) StopCoroutine(fadeRoutine_);
  fadeRoutine_ = 0;
  isFire = false;
  if (ObjectPooling* pool = ObjectPooling::Instance()) pool->resetArrow(this);
}

void Arrow::StickTo(engine::Transform* zone) {
  isFire = false;
  stuck = true;
  if (cir2d) cir2d->set_enabled(false);
  if (trailObj) trailObj->SetActive(false);
  if (spr) spr->sortingOrder = -50;
  if (rigid) {
    rigid->set_velocity({});
    rigid->set_bodyType(RigidbodyType2D::Static);
    rigid->set_simulated(false);
  }
  transform()->SetParent(zone, true);
  destroyArrow();
}

void Arrow::disableFromProtect() {
  isFire = false;
  if (cir2d) cir2d->set_enabled(false);
  if (trailObj) trailObj->SetActive(false);
  if (!rigid) return;
  // Knocked back the way it came, up, and spinning.
  if (rigid->velocity().x > 0) {
    rigid->AddForce({static_cast<float>(engine::Random::Range(-700, -610)),
                     static_cast<float>(engine::Random::Range(250, 350))});
    rigid->AddTorque(static_cast<float>(engine::Random::Range(120, 200)));
  } else {
    // An arrow with no horizontal speed lands here too and is pushed right.
    rigid->AddForce({static_cast<float>(engine::Random::Range(610, 700)),
                     static_cast<float>(engine::Random::Range(250, 350))});
    rigid->AddTorque(static_cast<float>(engine::Random::Range(-200, -120)));
  }
}

void Arrow::OnTriggerEnter2D(engine::Collider2D* other) {
  // The first deflection clears isFire, so touching a second shield adds no further knock.
  if (!isFire || !other) return;
  // A shield stops only the other side's arrows; the saw deflects both.
  bool deflect = (fromHero && other->CompareTag("EnemyProtect")) ||
                 (!fromHero && other->CompareTag("Protect")) || other->CompareTag("shaw");
  if (!deflect) return;
  if (other->CompareTag("shaw")) {
    if (auto* saw = other->GetComponentInParent<ShawController>()) saw->playAudio();
    if (onSawHit) onSawHit();
  }
  disableFromProtect();
}

bool Arrow::FireEffectShown() const {
  return fireEff && fireEff->activeSelf();
}

void Arrow::ShowFire(bool on) {
  if (fireEff) fireEff->SetActive(on);
}
