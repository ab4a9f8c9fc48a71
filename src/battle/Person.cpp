/*
 * Runs what hero and enemy archers share: standing ready, drawing, shooting, taking hits and
 * falling. OnSpawn undoes what die() did to the rig, then calls archeryDown() and idle(), which
 * fills empty arrow slots from the pool. archeryUp stores the force and bends string, arrows and
 * arm to it; ReleaseString fires with that stored force, and idle() must run again before the next
 * shot. hit() takes health and calls die(), which hands the body to physics. `arrows` and
 * `arrowsRotation` share one index, so they must keep the same length.
 */
#include "battle/Person.hpp"

#include <cmath>

#include "battle/Arrow.hpp"
#include "battle/BattleContext.hpp"
#include "battle/GameManager.hpp"
#include "battle/ObjBase.hpp"
#include "battle/ObjectPooling.hpp"
#include "battle/Platform.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/LineRenderer.hpp"
#include "foundation/EventDispatcherExtension.hpp"
#include "gamedata/GameTables.hpp"

using engine::RigidbodyType2D;
using engine::Vector3;

namespace {

// The engine's integer range leaves out its upper end, hence the + 1: RandRange(0, 9) can give 9.
int RandRange(int lo, int hiInclusive) { return engine::Random::Range(lo, hiInclusive + 1); }

void SetBodyType(engine::Rigidbody2D* rb, RigidbodyType2D t) {
  if (rb) rb->set_bodyType(t);
}

}  // namespace

bool Person::IsCanDoAnything() const { return !is_die && GameManager::is_gameStart; }

// The sign of the x scale carries the facing; a mirrored figure has a negative one.
bool Person::FacesRight() const { return transform()->localScale().x > 0; }

void Person::UpdateHP() {
  // The std::any holds a float, so listeners must cast to float and not to int.
  PostEvent(this, isHero ? EventID::UpdateHeroHP : EventID::UpdateEnemyHP, std::any(currentHP));
}

void Person::playAnim(const std::string& nameAnim) {
  if (body_animator) body_animator->Play(nameAnim, 0);
}

void Person::playAudio(const std::shared_ptr<engine::AudioClip>& clip, const char* fallback) {
  if (audioSource && clip) {
    audioSource->PlayOneShot(clip);
  } else if (fallback) {
    // Figures without their own voice use the battle's shared sounds.
    if (auto& play = BattleContext::Get().playSound) play(fallback);
  }
}

void Person::ResetString() {
  // Set before the early return, so `points` matches the resting string even on a rig without a
  // line.
  points = points_idle;
  if (!lineArchery) return;
  lineArchery->SetPositionCount(3);
  for (int i = 0; i < 3; ++i) lineArchery->SetPosition(i, points_idle[static_cast<size_t>(i)]);
}

void Person::SeatArrow(size_t slot) {
  Arrow* a = arrows[slot].get();
  if (!a || !arrowParrent) return;
  // A static body keeps physics from pulling the arrow off the holder while it waits on the
  // string.
  if (a->rigid) a->rigid->set_bodyType(RigidbodyType2D::Static);
  a->transform()->SetParent(arrowParrent->transform(), false);
  a->transform()->SetLocalPosition({-0.5f, 0, 0});
  a->transform()->SetLocalRotation(arrowsRotation[slot].z);
  a->transform()->SetLocalScale({1, 1, 1});
}

// Keeps the arrow already on the string as slot 0 and gives any others back to the pool. Slots 1
// and 2 stay empty, and slot 0 keeps its old angle, until idle() fills and seats all three at -8,
// 0 and 8 degrees.
void Person::SetThreeArrows() {
  numArrow = 3;
  arrowsRotation = {{0, 0, -8}, {0, 0, 0}, {0, 0, 8}};
  std::vector<engine::Ref<Arrow>> three(3);
  three[0] = arrows.empty() ? engine::Ref<Arrow>() : arrows[0];
  for (size_t i = 1; i < arrows.size(); ++i)
    if (Arrow* extra = arrows[i].get()) ObjectPooling::Instance()->resetArrow(extra);
  arrows = std::move(three);
}

void Person::OnSpawn() {
  // die() cuts these two masses to 0.05 for the fall; a reused figure needs its standing weight
  // back.
  if (rid1) rid1->set_mass(20);
  if (rid2) rid2->set_mass(20);
  // Arrows still held from the last life are removed before the slots are emptied, since the
  // handles are lost after that.
  for (auto& a : arrows)
    if (Arrow* arrow = a.get()) arrow->destroyArrowNow();
  numArrow = 1;
  arrows.assign(1, engine::Ref<Arrow>());
  arrowsRotation.assign(1, Vector3{0, 0, 0});
  for (auto* rb : rigids) SetBodyType(rb, RigidbodyType2D::Static);
  for (auto* h : hinges)
    if (h) h->set_enabled(false);
  if (pointArchery) pointArchery->SetActive(true);
  if (pointHandLeft) pointHandLeft->SetActive(true);
  // A burning hit that ended the last life left its flames on: the routine that puts them out
  // went with the fall.
  if (fireEffectBody) fireEffectBody->SetActive(false);
  if (arrowParrent) {
    // die() turned the holder into a loose dynamic body, so it is made static before its pose is
    // reset.
    if (auto* rb = arrowParrent->GetComponent<engine::Rigidbody2D>())
      rb->set_bodyType(RigidbodyType2D::Static);
    arrowParrent->onReset();
  }
  is_die = false;
  canMove = true;
  if (bodyObject) {
    bodyObject->SetLocalPosition({0, 3, 0});
    bodyObject->SetLocalRotation(0);
  }
  SetBodyType(rigBody, RigidbodyType2D::Static);
  // The order matters: archeryDown() leaves the animator switched off, and idle() switches it on
  // again and puts an arrow in the empty slot.
  archeryDown();
  idle();
  for (auto* a : anim_add)
    if (a) a->set_enabled(true);
}

void Person::idle() {
  is_idle = canAttack = true;
  if (body_animator) body_animator->set_enabled(true);
  if (pointArchery) pointArchery->transform()->SetLocalPosition({-0.36f, 0, 0});
  ResetString();
  force = 0;
  if (handLeft_rotate) handLeft_rotate->onReset();
  ObjectPooling* pool = ObjectPooling::Instance();
  for (size_t i = 0; i < arrows.size(); ++i) {
    // Only empty slots take an arrow, so calling idle() again without a shot draws nothing more
    // from the pool.
    if (!arrows[i]) arrows[i] = pool->getArrow(bowId);
    SeatArrow(i);
  }
}

void Person::archeryDown() {
  if (body_animator) {
    body_animator->Play("Idle", 0);
    body_animator->set_enabled(false);
  }
  // The arm and holder go back to rest before the arrows are seated, as the arrows hang under the
  // holder.
  if (leftHand) leftHand->onReset();
  if (handLeft_rotate) handLeft_rotate->onReset();
  if (arrowParrent) {
    arrowParrent->transform()->SetLocalRotation(-84.8f);
    arrowParrent->transform()->SetLocalPosition({0, -2.34f, 0});
  }
  for (size_t i = 0; i < arrows.size(); ++i) SeatArrow(i);
}

void Person::archeryUp(float f, float angle) {
  // The clamped value is kept in `force` and is what ReleaseString fires with. A pull of 3 becomes
  // 2.1: the arrows sit at x -2.1, the string's middle at -1.9 and pointArchery at -1.6.
  force = engine::Mathf::Clamp(f, 0.35f, 2.1f);
  for (size_t i = 0; i < arrows.size(); ++i) {
    if (Arrow* a = arrows[i].get()) {
      a->transform()->SetLocalPosition({-force, 0, 0});
      a->transform()->SetLocalRotation(arrowsRotation[i].z);
    }
  }
  // The limits are mirrored for a figure facing left: an angle of 30 becomes 40 when facing right
  // and -40 when facing left.
  float a = FacesRight() ? engine::Mathf::Clamp(angle, 40, 145)
                         : engine::Mathf::Clamp(-angle, -145, -40);
  if (handLeft_rotate) handLeft_rotate->transform()->SetRotation(a);
  points = {Vector3{-0.35f, 1.35f, 0}, Vector3{0.2f - force, 0, 0}, Vector3{-0.35f, -1.35f, 0}};
  if (lineArchery) {
    lineArchery->SetPositionCount(3);
    for (int i = 0; i < 3; ++i) lineArchery->SetPosition(i, points[static_cast<size_t>(i)]);
  }
  if (pointArchery) pointArchery->transform()->SetLocalPosition({0.5f - force, 0, 0});
}

void Person::ReleaseString(const std::function<int(size_t, Arrow&)>& dameFor) {
  canAttack = false;
  for (size_t i = 0; i < arrows.size(); ++i) {
    Arrow* a = arrows[i].get();
    if (!a) continue;
    a->fire(force, isHero);
    // Damage is written after fire(), from the caller's figure for this slot plus the bow's own
    // damage.
    a->dame = dameFor(i, *a) + bowDataLevel.Damage;
    // Letting go of the handle marks the slot empty, which is how idle() knows to fetch a new
    // arrow.
    arrows[i].reset();
  }
  // A three-arrow shot lasts for one release; the string then goes back to a single empty slot
  // with no tilt.
  if (numArrow > 1) {
    numArrow = 1;
    arrowsRotation.assign(1, Vector3{0, 0, 0});
    arrows.assign(1, engine::Ref<Arrow>());
  }
  ResetString();
}

void Person::hit(int damageFromEnemy, BodyParts bodyParts, Arrow* arrow) {
  // A figure that is already dead takes no more hits, so die() and its sound cannot run twice for
  // one life.
  if (is_die || !GameManager::is_gameStart) return;
  const GameTables* tables = BattleContext::Get().tables;
  float head = tables ? tables->statCollection.headDamagePercent : 2.0f;
  float body = tables ? tables->statCollection.bodyDamagePercent : 1.0f;
  float foot = tables ? tables->statCollection.footDamagePercent : 0.7f;
  int d = damageFromEnemy;
  Vector3 pos = transform()->position();
  switch (bodyParts) {
    case BodyParts::Head:
      // The cast drops the fraction. With the fallback factors, a hit of 25 does 50 to the head
      // and 17 to the foot.
      d = static_cast<int>(head * static_cast<float>(damageFromEnemy));
      if (BattleEffects::headshot)
        BattleEffects::headshot(pos + Vector3{FacesRight() ? 0.5f : -0.5f, 1.5f, 0});
      break;
    case BodyParts::other:
      d = static_cast<int>(body * static_cast<float>(damageFromEnemy));
      break;
    case BodyParts::Foot:
      d = static_cast<int>(foot * static_cast<float>(damageFromEnemy));
      break;
    case BodyParts::Body:
      break;
  }
  currentHP -= static_cast<float>(d);
  if (arrow && arrow->FireEffectShown()) {
    // The flames move from the arrow to the body, where they burn for one second.
    arrow->ShowFire(false);
    if (fireEffectBody) {
      fireEffectBody->SetActive(true);
      // The Ref lets the delayed call see whether the effect object still exists; a plain pointer
      // could not tell.
      engine::Ref<engine::GameObject> fx(fireEffectBody);
      delayFunction(1, [fx] {
        if (fx) fx->SetActive(false);
      });
    }
  }
  if (currentHP <= 0) {
    // Held at 0 so that the health event below never reports a negative value. The event goes out
    // after die(), so listeners already see is_die set.
    currentHP = 0;
    die();
    playAudio(audio_die, "die");
  } else {
    // Rolls of 5 to 9 out of 0 to 9 choose the second sound, an even chance.
    bool second = RandRange(0, 9) >= 5;
    // Figures without their own voice sound the zone that was struck.
    const char* shared = bodyParts == BodyParts::Head   ? "hitHead"
                         : bodyParts == BodyParts::Foot ? "hitFoot"
                         : second                       ? "hit2"
                                                        : "hit1";
    playAudio(second ? hit_2 : hit_1, shared);
  }
  UpdateHP();
  if (BattleEffects::damageNumber) BattleEffects::damageNumber(pos + Vector3{0, 1.5f, 0}, d);
}

void Person::die() {
  if (!GameManager::is_gameStart) return;
  is_die = true;
  if (body_animator) body_animator->set_enabled(false);
  ResetString();
  if (pointArchery) pointArchery->SetActive(false);
  if (pointHandLeft) pointHandLeft->SetActive(false);
  if (arrowParrent) {
    // Detached with its world pose kept, so the holder drops from where it was and does not follow
    // the body.
    arrowParrent->transform()->SetParent(nullptr, true);
    if (auto* rb = arrowParrent->GetComponent<engine::Rigidbody2D>()) {
      rb->set_bodyType(RigidbodyType2D::Dynamic);
      rb->AddForce({static_cast<float>(RandRange(-50, 49)), static_cast<float>(RandRange(50, 99))});
      rb->AddTorque(static_cast<float>(RandRange(-10, 9)));
    }
  }
  if (rid1) rid1->set_mass(0.05f);
  if (rid2) rid2->set_mass(0.05f);
  // Bodies go dynamic and hinges come on together: the hinges hold the limbs to each other once
  // physics moves them.
  for (auto* rb : rigids) SetBodyType(rb, RigidbodyType2D::Dynamic);
  for (auto* h : hinges)
    if (h) h->set_enabled(true);
  for (auto& a : arrows)
    if (Arrow* arrow = a.get(); arrow && arrow->rigid) arrow->rigid->set_bodyType(RigidbodyType2D::Dynamic);
  if (rigBody) {
    rigBody->set_bodyType(RigidbodyType2D::Dynamic);
    float y = engine::Random::Range(30.f, 60.f);
    // The body is thrown backwards, away from the side it faces: a figure facing right gets a push
    // to the left and an anticlockwise turn, and one facing left the mirror of that.
    if (FacesRight()) {
      rigBody->AddForce({engine::Random::Range(-50.f, -30.f), y});
      rigBody->AddTorque(engine::Random::Range(15.f, 40.f));
    } else {
      rigBody->AddForce({engine::Random::Range(30.f, 50.f), y});
      rigBody->AddTorque(engine::Random::Range(-40.f, -15.f));
    }
  }
  if (GameManager* gm = GameManager::instance) {
    // Platform colliders are off in normal play, so the one below is switched on to catch the body
    // and remembered in platformSetCollider.
    if (Platform* below = gm->getPreviousPlatform(platformIdle.get())) {
      below->setCollider(true);
      platformSetCollider = below;
    }
  }
  for (auto* a : anim_add)
    if (a) a->set_enabled(false);
  engine::Tween::KillAll();
  StopAllCoroutines();
}
