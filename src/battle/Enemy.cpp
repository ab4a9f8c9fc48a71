/*
 * Runs an enemy's round from spawn to removal. UpdateInfoSpawn fills in the stats and brings the
 * figure to its platform; ReEnemyAttack and AttackRoutine then start each other in turn,
 * countdown, aim and shot, while the enemy can act. The routine queues angle moves, and Update
 * plays them into angleCurrent and passes it to archeryUp while isArcheryUp is set. Death stops
 * the aim, schedules the next round and later gives arrows and figure back to their pools. The
 * small classes at the end adjust single steps and hand on to Enemy.
 */
#include "battle/Enemy.hpp"

#include <cmath>

#include "battle/Arrow.hpp"
#include "battle/BattleContext.hpp"
#include "battle/EnemyFigurePool.hpp"
#include "battle/GameManager.hpp"
#include "battle/Hero.hpp"
#include "battle/ObjBase.hpp"
#include "battle/ObjectPooling.hpp"
#include "battle/Platform.hpp"
#include "battle/SmartPool.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/Easing.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "foundation/EventDispatcherExtension.hpp"
#include "foundation/Extensions.hpp"
#include "gamedata/EnemyFigures.hpp"
#include "gamedata/GameTables.hpp"

using engine::RigidbodyType2D;
using engine::Vector2;
using engine::Vector3;

namespace {

const std::vector<DataLevelEnemyElement> kNoLevels;

// Unsigned angle in degrees (0..180) between v and straight up.
float AngleFromUp(Vector2 v) {
  // A vector this short has no direction and cannot be normalized; it counts as straight up.
  if (v.sqrMagnitude() < 1e-12f) return 0;
  float c = Vector2::Dot(v.normalized(), {0, 1});
  // Rounding can push the cosine just past ±1, where acos gives NaN, hence the clamp.
  return std::acos(engine::Mathf::Clamp(c, -1, 1)) * engine::Mathf::Rad2Deg;
}

}  // namespace

const std::vector<DataLevelEnemyElement>& Enemy::dataLevel() const {
  const auto* levels = dataLevelConfig ? dataLevelConfig->Levels() : nullptr;
  return levels ? *levels : kNoLevels;
}

// Throws std::out_of_range for a level outside the table. A negative level becomes a huge index
// and throws too, as does any level when there is no config.
const DataLevelEnemyElement& Enemy::GetEnemyDataStatAtLevel(int level) const {
  return dataLevel().at(static_cast<size_t>(level));
}

void Enemy::UpdateInfoSpawn(const std::string& enemyName, const DataEnemySpawn_Ele& entry) {
  const BattleContext& ctx = BattleContext::Get();
  personName = enemyName;
  id = entry.idE;
  dataLevelConfig = ctx.tables ? ctx.tables->campaign.GetLevelConfig(id) : nullptr;
  // Runs before the round's figures are written, so nothing reset in an override can overwrite
  // them.
  OnSpawn();
  isSpecial = entry.isSpecial;
  std::optional<EnemyFigures> figures;
  if (ctx.tables) {
    static const BossPropertiesFollowMap kPlainBoss;
    const BossPropertiesFollowMap* boss = ctx.bossProperties ? ctx.bossProperties() : nullptr;
    figures = EnemyFigures::FromWave(entry, ctx.tables->campaign, boss ? *boss : kPlainBoss,
                                     [](int lo, int hi) { return engine::Random::Range(lo, hi); });
  }
  // Without tables the stats keep the values they already had, and currentHP starts from that
  // maxHP.
  if (figures) {
    enemyLevel = figures->level;
    damage = figures->damage;
    maxHP = figures->maxHP;
    attackTimeRate = figures->attackRate;
    rateHit = figures->accuracy;
  }
  currentHP = static_cast<float>(maxHP);
  PostEvent(this, EventID::InitEnemyHP, std::any(this));
  UpdateHP();
  SetupBow(entry.bowIdAndLevel.x, entry.bowIdAndLevel.y);
  isArcheryUp = false;
  AutoSetPosition();
}

void Enemy::SetupBow(int bow, int bowLevel) {
  bowId = bow;
  if (bowRenderer && BattleEffects::bowSprite) bowRenderer->sprite = BattleEffects::bowSprite(bow);
  if (const GameTables* t = BattleContext::Get().tables) bowDataLevel = t->GetBowDataLevel(bow, bowLevel);
  for (auto& a : arrows) {
    Arrow* arrow = a.get();
    if (!arrow) continue;
    arrow->id = bow;
    if (arrow->spr && ObjectPooling::arrowSprite) arrow->spr->sprite = ObjectPooling::arrowSprite(bow);
  }
}

void Enemy::AutoSetPosition() {
  Platform* p = platformIdle.get();
  if (!p) return;
  Vector2 top = p->getPosIdle();
  Vector3 scale = transform()->localScale();
  float size = std::fabs(scale.x);
  Vector3 start, target;
  // The sign of the platform's x scale picks the side: zero or more brings the enemy in from x =
  // -6 facing right, a negative one mirrors everything from x = 6.
  if (p->transform()->localScale().x >= 0) {
    start = {-6, top.y, 0};
    target = {top.x - 0.4f, top.y, 0};
    isFlipToRight = true;
    transform()->SetLocalScale({size, scale.y, scale.z});
  } else {
    start = {6, top.y, 0};
    target = {top.x + 0.4f, top.y, 0};
    isFlipToRight = false;
    transform()->SetLocalScale({-size, scale.y, scale.z});
  }
  float t;
  if (isSpecial) {
    // A special enemy drops in from 5 units above within 0.3 s, and its attack cycle starts after
    // 1 s instead of on arrival.
    transform()->SetPosition(target + Vector3{0, 5, 0});
    engine::Tween::Move(transform(), target, 0.3f).SetLink(this);
    delayFunction(0.3f, [this] { playAnimBody("Jump3"); });
    t = 1;
  } else {
    transform()->SetPosition(start);
    // 0.3 s per unit keeps the average running speed the same for any platform: from x = -6 to x =
    // -2 takes 1.2 s.
    t = 0.3f * Vector3::Distance(start, target);
    engine::Tween::Move(transform(), target, t).SetLink(this);
    playAnimBody("Run");
  }
  Extensions::StartDelayMethod(this, t, [this] {
    playAnimBody("Idle");
    ReEnemyAttack();
  });
}

void Enemy::ReEnemyAttack() {
  float wait = engine::Random::Range(attackTimeRate.x, attackTimeRate.y);
  DestroyCoolDownEle();
  if (coolDownPos)
    // The pool starts the countdown's clock as it hands it out.
    tempCoolDown = ObjectPooling::Instance()->CallCooldownInfo(coolDownPos, wait, isFlipToRight,
                                                               nullptr);
  // Stops a countdown still pending, so that one enemy never has two attack cycles running side by
  // side.
  if (countdown_) StopCoroutine(countdown_);
  countdown_ = delayFunction(wait, [this] {
    // The countdown has just fired, so its handle is cleared before anything could try to stop it.
    countdown_ = 0;
    DestroyCoolDownEle();
    if (attackRoutine_) StopCoroutine(attackRoutine_);
    attackRoutine_ = StartCoroutine(AttackRoutine(this));
  });
}

// Takes aim for 1 s, then shoots 0.2 s later. IsCanDoAnything is asked again before the final draw
// and before the shot, because the enemy's state can change during the waits. If the last check
// fails, no new countdown starts and the cycle ends here.
engine::Routine Enemy::AttackRoutine(Enemy* self) {
  if (self->IsCanDoAnything()) {
    self->playAnimBody("Idle");
    co_await engine::WaitForSeconds{0.05f};
    self->archeryDown();
    self->angleCurrent = 120;
    self->isArcheryUp = true;
    float r = engine::Random::Range(0.f, 1.f);
    float overshoot = 0;
    Hero* hero = GameManager::instance ? GameManager::instance->currentHero.get() : nullptr;
    // With rateHit 0.7 about 70% of the attacks are aimed at the hero; the rest take a random
    // angle and force.
    if (r <= self->rateHit && hero) {
      Vector2 me = self->transform()->position();
      Vector2 target = hero->transform()->position();
      Vector2 arm = self->handLeft_rotate ? Vector2(self->handLeft_rotate->transform()->position()) : me;
      Vector2 body = hero->bodyPos ? Vector2(hero->bodyPos->position()) : target;
      float d = Vector2::Distance(arm, body);
      // The angle lies between straight up and the line from the hero to the enemy: an enemy 3
      // units right of and 3 above the hero gives 45°. The random error grows with distance, ±9°
      // at 5 units.
      self->angleFire = AngleFromUp(me - target) + engine::Random::Range(-1.8f * d, 1.8f * d);
      self->force = 10;
    } else {
      self->angleFire = engine::Random::Range(self->angleMax, 120.f);
      self->force = engine::Random::Range(0.5f, 2.2f);
      overshoot = engine::Random::Range(-5.f, 10.f);
    }
    // Two half-second moves, the second delayed by the first, fill the 1 s wait below: past the
    // angle by the overshoot, then back to it. An aimed shot has no overshoot, so its second move
    // holds still.
    self->setValueTo(120, self->angleFire + overshoot, 0.5f, 0);
    self->setValueTo(self->angleFire + overshoot, self->angleFire, 0.5f, 0.5f);
    co_await engine::WaitForSeconds{1};
  } else {
    co_await engine::WaitForSeconds{1};
  }
  // Cleared before the final draw; otherwise Update would go on calling archeryUp with its fixed
  // force of 10 over the values chosen for this shot.
  self->isArcheryUp = false;
  if (self->IsCanDoAnything()) self->archeryUp(self->force, self->angleFire);
  co_await engine::WaitForSeconds{0.2f};
  if (self->IsCanDoAnything()) {
    self->ExecuteAttack();
    self->ReEnemyAttack();
  }
  self->attackRoutine_ = 0;
}

void Enemy::setValueTo(float from, float to, float time, float timeDelay) {
  // Animated here rather than with a tween: an aim happens every few seconds per enemy and
  // must not allocate.
  for (AngleMove& m : angleMoves_) {
    if (m.active) continue;
    // The smallest time of 1e-4 keeps Update from dividing by zero. When no slot is free, the move
    // is dropped.
    m = {from, to, std::max(time, 1e-4f), timeDelay, 0, true};
    return;
  }
}

void Enemy::Update() {
  float dt = engine::Time::deltaTime;
  for (AngleMove& m : angleMoves_) {
    if (!m.active) continue;
    m.elapsed += dt;
    float t = (m.elapsed - m.delay) / m.time;
    // Negative while the move's delay is still running, so a queued move leaves the angle alone
    // until its turn.
    if (t < 0) continue;
    t = std::min(t, 1.f);
    // Eased and rounded to whole degrees: halfway from 130 to 120 the easing gives 0.75, so 122.5,
    // which becomes 123.
    angleCurrent = std::round(m.from + (m.to - m.from) * engine::Easing::Evaluate(engine::Ease::OutQuad, t));
    if (t >= 1) m.active = false;
  }
  if (isArcheryUp && IsCanDoAnything()) archeryUp(10, angleCurrent);
}

void Enemy::ExecuteAttack() {
  if (force <= BattleTuning::MIN_FORCE_ARCHERY) {
    idle();
    return;
  }
  // The damage is worked out per arrow, since each may burn or not. The fire bonus is cut to a
  // whole number: 12 becomes 14.4, then 14.
  ReleaseString([this](size_t, Arrow& arrow) {
    return arrow.FireEffectShown()
               ? static_cast<int>(static_cast<float>(damage) * BattleTuning::FIRE_ARROW_DAMAGE_INCREASE)
               : damage;
  });
  idle();
}

void Enemy::idle() {
  Person::idle();
  if (addFireArrowSkill) setFireArrowEnemy();
}

void Enemy::setFireArrowEnemy() {
  if (!IsCanDoAnything()) return;
  for (auto& a : arrows)
    if (Arrow* arrow = a.get()) arrow->ShowFire(true);
}

void Enemy::playAnimBody(const std::string& nameAnim) {
  if (body_animator && body_animator->enabled() && !is_die) body_animator->Play(nameAnim, 0);
}

void Enemy::hit(int dame, BodyParts bodyParts, Arrow* arrow) {
  // The base takes the hit even when no game is running; the camera shake, the animation and the
  // UpdateHP below need is_gameStart.
  Person::hit(dame, bodyParts, arrow);
  if (!GameManager::is_gameStart) return;
  if (bodyParts == BodyParts::Head) {
    if (GameManager::instance) GameManager::instance->camVibrate();
    playAnimBody("hitHead");
  } else if (bodyParts == BodyParts::Foot) {
    playAnimBody("hitFoot");
  } else {
    playAnimBody("hitBody");
  }
  UpdateHP();
}

void Enemy::DestroyCoolDownEle() {
  if (engine::GameObject* cd = tempCoolDown.get()) SmartPool::Instance()->Despawn(cd);
  // Forgotten once handed back, because the pool may give the same element to another enemy, whose
  // countdown must not be despawned from here.
  tempCoolDown.reset();
}

void Enemy::die() {
  bool wasAlive = !is_die;
  Person::die();
  // Only the call that actually turns is_die on goes further, so a second one cannot drop coins or
  // advance the round again.
  if (!wasAlive || !is_die) return;  // no round running: nothing happens
  for (AngleMove& m : angleMoves_) m.active = false;  // like every tween, the aim stops
  DestroyCoolDownEle();
  GameManager* gm = GameManager::instance;
  Hero* hero = gm ? gm->currentHero.get() : nullptr;
  if (BattleEffects::coins) BattleEffects::coins(transform()->position(), engine::Random::Range(2, 8), hero);
  if (hero) hero->onDisableActionHero();
  // Looks the manager up again when the delay ends rather than keeping the pointer from now.
  Extensions::StartDelayMethod(this, 0.5f, [] {
    if (GameManager::instance) GameManager::instance->nextRound();
  });
  // The body stays for 4 s, well past the call to nextRound at 0.5 s.
  Extensions::StartDelayMethod(this, 4.f, [this] { DisableEnemy(); });
  const BattleContext& ctx = BattleContext::Get();
  if (!ctx.tryingHero && ctx.onEnemyKilled) ctx.onEnemyKilled(id);
}

void Enemy::DisableEnemy() {
  // Put back under the hand, keeping its world position, so the pooled figure is whole when it is
  // used again.
  if (arrowParrent && handLeft_rotate) arrowParrent->transform()->SetParent(handLeft_rotate->transform(), true);
  if (rigBody) rigBody->set_bodyType(RigidbodyType2D::Static);
  ObjectPooling* pool = ObjectPooling::Instance();
  for (auto& a : arrows) {
    if (Arrow* arrow = a.get()) pool->resetArrow(arrow);
    // Emptied so the figure keeps no hold on an arrow the pool may hand to someone else.
    a.reset();
  }
  if (arrowParrent)
    if (auto* rb = arrowParrent->GetComponent<engine::Rigidbody2D>()) rb->set_bodyType(RigidbodyType2D::Static);
  if (Platform* p = platformSetCollider.get()) p->setCollider(false);
  platformSetCollider.reset();
  if (attackRoutine_) StopCoroutine(attackRoutine_);
  attackRoutine_ = 0;
  DestroyCoolDownEle();
  // The hero's arrows stuck in the body go back to the pool rather than with the body.
  pool->ReclaimStuckArrows(transform());
  // Last, because from here the figure may be reused; everything borrowed has to be returned
  // before it.
  EnemyFigurePool::Instance()->Give(gameObject());  // hidden for a later round of its kind
}

void Enemy::OnSpawn() {
  // A figure from the pool starts its round as a fresh one would.
  for (AngleMove& m : angleMoves_) m.active = false;
  attackRoutine_ = countdown_ = 0;
  isArcheryUp = false;
  Person::OnSpawn();
}

void Majinbuu::idle() {
  SetThreeArrows();
  Enemy::idle();
}

void Cell::idle() {
  SetThreeArrows();
  Enemy::idle();
}

void Frieza1::idle() {
  // Lights the arrows after every idle, whether or not addFireArrowSkill is set.
  Enemy::idle();
  setFireArrowEnemy();
}

void Taopaipai::OnSpawn() {
  // Makes the shield available again, once for each spawn.
  shieldUsed_ = false;
  hideShield_ = 0;
  Enemy::OnSpawn();
  if (protect) protect->SetActive(false);
}

void Taopaipai::hit(int dame, BodyParts bodyParts, Arrow* arrow) {
  Enemy::hit(dame, bodyParts, arrow);
  // Looks at the health left after the hit: 140 raises the shield, exactly 150 does not, and a
  // dead enemy never raises it.
  if (!is_die && currentHP < 150) RaiseShieldOnce();
}

void Taopaipai::RaiseShieldOnce() {
  if (shieldUsed_ || !protect) return;
  shieldUsed_ = true;
  protect->SetActive(true);
  // Lasts 5 s of the delay and is not renewed by further hits, since shieldUsed_ stays set.
  hideShield_ = delayFunction(5, [this] {
    hideShield_ = 0;
    if (protect) protect->SetActive(false);
  });
}

void Taopaipai::die() {
  // The pending hide is stopped first, so it cannot fire later on a figure that has begun another
  // round.
  if (hideShield_) StopCoroutine(hideShield_);
  hideShield_ = 0;
  if (protect) protect->SetActive(false);
  Enemy::die();
}

void Janemba::idle() {
  // Set before the shared idle, which may go on to light the arrows.
  SetThreeArrows();
  Enemy::idle();
}
