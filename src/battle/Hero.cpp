/*
 * Carries the player's archer through a battle, from spawning with its stats, hair and bow to
 * shooting, climbing and using boosters. Spawning reads the ids and tables in BattleContext, then
 * posts the resulting health and arrow count as events. A climb is a chain of delayed callbacks
 * and tweens that ends in moveDone, which gives control back and asks GameManager for the next
 * obstacle. The string arm is either laid on the string by code or, after death, left to the
 * physics bodies, never both.
 */
#include "battle/Hero.hpp"

#include <cmath>

#include "battle/Arrow.hpp"
#include "battle/BattleContext.hpp"
#include "battle/GameManager.hpp"
#include "battle/ObjectPooling.hpp"
#include "battle/Platform.hpp"
#include "battle/StringArm.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/HingeJoint2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "foundation/EventDispatcherExtension.hpp"
#include "gamedata/GameTables.hpp"
#include "progression/stat/StatPlayerController.hpp"

using engine::RigidbodyType2D;
using engine::Vector3;

void Hero::setHandRight(bool isActive) {
  // Drawn, the hand is laid on the string each frame by code. Hinges would fight that pose
  // (and have wound the bones up to NaN), so the arm's bodies stay out of the simulation
  // until the archer dies.
  handOnString_ = isActive;
  // The flag above must be set first, because PoseStringArm returns at once while it is false.
  // Posing here spares the drawn hand a wait for the next LateUpdate.
  SetArmSwinging(false);
  PoseStringArm();
}

void Hero::SetArmSwinging(bool on) {
  if (on && rid1 && rid2 && hinge2)
    StringArm::LetSwing(*rid1->transform(), *rid2->transform(), *hinge2);
  for (engine::Rigidbody2D* rb : {rid1, rid2}) {
    if (!rb) continue;
    rb->set_bodyType(on ? RigidbodyType2D::Dynamic : RigidbodyType2D::Static);
    rb->set_simulated(on);
  }
  for (engine::HingeJoint2D* h : {hinge1, hinge2})
    if (h) h->set_enabled(on);
}

void Hero::PoseStringArm() {
  // The finger point is fixed in the local space of pointArchery, so converting it to world space
  // makes the hand follow the aim.
  if (!handOnString_ || !rid1 || !rid2 || !pointArchery) return;
  Vector3 hand = pointArchery->transform()->TransformPoint(StringArm::kFingers);
  StringArm::Reach(*rid1->transform(), *rid2->transform(), hand);
}

void Hero::LateUpdate() {
  // After this frame's aim moved the string.
  PoseStringArm();
}

void Hero::OnSpawn() {
  setHandRight(false);
  Person::OnSpawn();
  StopShieldEffect();
  const BattleContext& ctx = BattleContext::Get();
  bowId = ctx.bowId;
  if (ctx.tables) bowDataLevel = ctx.tables->GetBowDataLevel(ctx.bowId, ctx.bowLevel);
  // A respawned hero keeps the arrows it had left; otherwise the count comes from the bow level
  // read just above, so that lookup has to come first.
  if (!isRespawn) UpdateArrowNumber(bowDataLevel.ArrowNumber);
  requestDataHero();
  requestSpriteHero();
  if (Platform* p = platformSetCollider.get()) p->setCollider(false);
  platformSetCollider.reset();
  SetUpBow();
}

void Hero::requestDataHero() {
  const BattleContext& ctx = BattleContext::Get();
  heroId = ctx.heroId;
  heroLevel = ctx.heroLevel;
  evolutionLevel = ctx.evolutionLevel;
  // Without tables, damage and maxHP keep their previous values, and health is still refilled to
  // that maxHP.
  if (ctx.tables) {
    // Read through the hero's stat controller, the same figures the hero screen shows.
    const Orvant::Stat::HeroStatFigures figures = Orvant::Stat::StatPlayerController::GetFigures(
        *ctx.tables, heroId, heroLevel, ctx.bowId, ctx.bowLevel);
    damage = figures.damage;
    maxHP = figures.maxHp;
  }
  currentHP = static_cast<float>(maxHP);
  PostEvent(this, EventID::InitHeroAvatarHP);
  PostEvent(this, EventID::InitHeroHP, std::any(maxHP));
}

void Hero::requestSpriteHero() {
  if (!headPosSpawn) return;
  const BattleContext& ctx = BattleContext::Get();
  const HeroNew* hero = ctx.tables ? ctx.tables->GetHero(heroId) : nullptr;
  if (!hero || hero->hairList.empty()) return;
  // A negative level counts as 0. With three entries, levels 0 to 2 are usable, and level 3
  // returns below with the current hair left on.
  size_t level = static_cast<size_t>(std::max(0, evolutionLevel));
  if (level >= hero->hairList.size()) return;  // the list must cover every evolution level
  const std::string& path = hero->hairList[level];
  if (hairObjSave && hairPath == path) return;
  // A figure kept from an earlier battle wears the hair of the level it had then.
  if (hairObjSave) ObjectPooling::Instance()->Despawn(hairObjSave);
  // Forgotten before the spawn, so that if it fails no pointer to the despawned hair remains and
  // the next call tries again.
  hairObjSave = nullptr;
  hairPath.clear();
  engine::GameObject* hair = ObjectPooling::Instance()->Spawn(path, headPosSpawn);
  if (!hair) return;
  hair->transform()->SetLocalScale({1, 1, 1});
  hair->transform()->SetLocalPosition({0, 0, 0});
  hair->transform()->SetLocalRotation(0);
  hairObjSave = hair;
  hairPath = path;
}

// Takes the look from its arguments, not from BattleContext. If the battle then wants the same
// hair, requestSpriteHero finds the path unchanged and spawns nothing.
void Hero::DressAhead(int hero, int evolution, int bow) {
  heroId = hero;
  evolutionLevel = evolution;
  bowId = bow;
  requestSpriteHero();
  SetUpBow();
}

void Hero::SetUpBow() {
  if (bowRenderer && BattleEffects::bowSprite) bowRenderer->sprite = BattleEffects::bowSprite(bowId);
  for (auto& a : arrows) {
    Arrow* arrow = a.get();
    if (!arrow) continue;
    arrow->id = bowId;
    if (arrow->spr && ObjectPooling::arrowSprite) arrow->spr->sprite = ObjectPooling::arrowSprite(bowId);
  }
}

void Hero::UpdateArrowNumber(int value) {
  arrowNumber = value;
  PostEvent(this, EventID::UpdateArrowNumber, std::any(value));
}

void Hero::idle() {
  setHandRight(false);
  Person::idle();
}

void Hero::archeryDown() {
  Person::archeryDown();
  setHandRight(true);
}

void Hero::ExecuteAttack() {
  // A pull this weak cancels the shot: the hero goes back to idle and no arrow is spent.
  if (force <= BattleTuning::MIN_FORCE_ARCHERY) {
    idle();
    return;
  }
  ReleaseString([this](size_t, Arrow&) {
    if (!isUseIncreasePowerBooster) return damage;
    int boosted = static_cast<int>(static_cast<float>(damage) * BattleTuning::FIRE_ARROW_DAMAGE_INCREASE);
    // Clearing the flag inside the callback makes later arrows of the same shot take the plain
    // damage above.
    ProcessIncreasePower(false);  // only the first arrow of the shot is boosted
    return boosted;
  });
  idle();
  // A shot costs one from the count, even when three arrows fly.
  UpdateArrowNumber(arrowNumber - 1);
}

void Hero::die() {
  // Cleared before the bodies start to swing, or LateUpdate would keep pulling the arm back to the
  // string.
  handOnString_ = false;
  SetArmSwinging(true);
  Person::die();
  PostEvent(this, EventID::HeroDie);
}

void Hero::moveNextPlatform() {
  setHandRight(false);
  is_idle = canAttack = canMove = false;
  if (body_animator) body_animator->set_enabled(true);
  playAnim("Run");
  ResetString();
  ObjectPooling* pool = ObjectPooling::Instance();
  for (size_t i = 0; i < arrows.size(); ++i) {
    // Slots emptied by earlier shots are refilled from the pool, so the hero arrives with a full
    // set seated.
    if (!arrows[i]) arrows[i] = pool->getArrow(bowId);
    SeatArrow(i);
  }
  Platform* p = platformIdle.get();
  float t = 0;
  int n = 0;
  if (p) {
    Vector3 pos = transform()->position();
    float targetX = p->getPosXPlatform1() + (FacesRight() ? -0.27f : 0.27f);
    // The run takes 0.3 seconds per unit, so 2 units take 0.6.
    t = std::fabs(pos.x - targetX) * 0.3f;
    engine::Tween::Move(transform(), {targetX, pos.y, pos.z}, t).SetLink(this);
    n = p->getNum();
  }
  // With t = 0.6 and n = 3, hops start at 0.6, 1.1 and 1.6 seconds, and arrival is due at 2.3.
  // Each hop needs 0.4 seconds (0.1 wait, 0.3 move), so it ends before the next begins.
  for (int i = 0; i < n - 1; ++i) delayAnim(t + 0.5f * static_cast<float>(i), false);
  if (n > 0) delayAnim(t + 0.5f * static_cast<float>(n - 1), true);
  // The callback remembers its climb's number. If moveDone has already run or another climb has
  // started, the numbers differ and the late arrival is ignored.
  int climb = ++climbId_;
  delayFunction(t + 0.5f * static_cast<float>(n) + 0.2f, [this, climb] {
    if (climb == climbId_) moveDone();
  });
  if (GameManager* gm = GameManager::instance) {
    gm->UpdateAllPlatforms();
    gm->disableActiveDot();
  }
}

void Hero::delayAnim(float timeDelay, bool lastStep) {
  // Small captures, kept inside the callbacks: a climb allocates nothing.
  delayFunction(timeDelay, [this, lastStep] {
    playAnim(lastStep ? "Jump3" : "Jump2");
    float sub = lastStep ? 0.1f : 0.f;
    delayFunction(0.1f, [this, sub] {
      float dx = 0.5f + sub;
      Vector3 step = FacesRight() ? Vector3{dx, 0.4f, 0} : Vector3{-dx, 0.4f, 0};
      // The start is read when the hop fires, so hops add up: two normal ones and a last one move
      // the hero 1.6 sideways and 1.2 up.
      engine::Tween::Move(transform(), transform()->position() + step, 0.3f).SetLink(this);
    });
  });
}

void Hero::moveDone() {
  ++climbId_;  // an arrival counts once, however it was signalled
  Vector3 s = transform()->localScale();
  // Mirrors the figure at each arrival; ResetScale undoes it by making x positive again.
  transform()->SetLocalScale({-s.x, s.y, s.z});
  if (GameManager* gm = GameManager::instance) {
    platformIdle = gm->getNextPlatform(platformIdle.get());
  }
  canAttack = canMove = is_idle = true;
  playAnim("Idle");
  if (GameManager* gm = GameManager::instance) gm->SpawnObstacle();
}

void Hero::onDisableActionHero() { canAttack = canMove = false; }

void Hero::ProcessIncreasePower(bool isActive) {
  isUseIncreasePowerBooster = isActive;
  if (isActive)
    if (auto& sound = BattleContext::Get().playSound) sound("booster");
  if (eff_aura) eff_aura->SetActive(isActive);
}

void Hero::ProcessUseThreeArrow() {
  // Refused unless the hero is alive and idle in a running round, and also when three arrows are
  // already set.
  if (is_die || !GameManager::is_gameStart || !body_animator || !body_animator->enabled() || !is_idle ||
      numArrow == 3)
    return;
  SetThreeArrows();
  idle();
  playAnim("x3Arrow");
  if (auto& sound = BattleContext::Get().playSound) sound("booster");
  if (eff_light) {
    eff_light->transform()->SetPosition(transform()->position());
    // The callbacks hold a Ref and test it, since the effect object may be gone by the time they
    // run.
    engine::Ref<engine::GameObject> fx(eff_light);
    delayFunction(0.22f, [fx] {
      if (fx) fx->SetActive(true);
    });
    delayFunction(1.f, [fx] {
      if (fx) fx->SetActive(false);
    });
  }
}

void Hero::ProcessHealing() {
  if (IsFullHP()) return;
  // Capped at maxHP: if the share were 0.3 of 100, health 50 would become 80 but 90 would stop at
  // 100.
  currentHP = std::min(static_cast<float>(maxHP),
                       currentHP + BattleTuning::PERCENT_USE_HEALING_BOOSTER * static_cast<float>(maxHP));
  if (BattleEffects::healGlow) BattleEffects::healGlow(this, 2);
  if (auto& sound = BattleContext::Get().playSound) sound("booster");
  PostEvent(this, EventID::ProcessHealingHero, std::any(currentHP));
}

void Hero::ProcessEnableShield() {
  if (auto& sound = BattleContext::Get().playSound) sound("booster");
  // An earlier countdown is stopped first, or it would end the renewed shield too soon.
  if (shieldRoutine_) StopCoroutine(shieldRoutine_);
  // The hero is passed as a parameter because a capture would die with this temporary lambda while
  // the coroutine still runs.
  shieldRoutine_ = StartCoroutine([](Hero* self) -> engine::Routine {
    if (self->protect) self->protect->SetActive(true);
    self->isUseShield = true;
    for (int tick = 1; tick <= static_cast<int>(BattleTuning::TIME_PROTECT_DURATION); ++tick)
      co_await engine::WaitForSeconds{1};
    // Zeroed first so that StopShieldEffect does not try to stop the very routine that is calling
    // it.
    self->shieldRoutine_ = 0;
    self->StopShieldEffect();
  }(this));
}

void Hero::StopShieldEffect() {
  if (protect) protect->SetActive(false);
  isUseShield = false;
  if (shieldRoutine_) {
    engine::RoutineId id = shieldRoutine_;
    shieldRoutine_ = 0;
    StopCoroutine(id);
  }
}

void Hero::onShowEffContinue(std::function<void()> CallBack) {
  if (effectContinue) effectContinue->SetActive(true);
  // The callback runs after two seconds even when no effect object is set.
  delayFunction(2, [this, CallBack] {
    if (effectContinue) effectContinue->SetActive(false);
    if (CallBack) CallBack();
  });
}

void Hero::ResetScale() {
  Vector3 s = transform()->localScale();
  transform()->SetLocalScale({std::fabs(s.x), s.y, s.z});
}
