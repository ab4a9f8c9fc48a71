/*
 * Checks how a pull becomes a shot and what a hit, a heal or a shield does to the figures. The
 * tests start a battle with StartBattle and wait until the hero is ready. From there some feed
 * press, drag and release to GameManager, while others call the hero, the enemy or a pooled arrow
 * directly to isolate one rule. Game time passes only through the fixture's frame calls, so a test
 * that needs flight or a timer must run frames before it looks at the outcome.
 */
#include <cmath>

#include "BattleFixture.hpp"
#include "battle/Arrow.hpp"
#include "battle/Enemy.hpp"
#include "battle/Hero.hpp"
#include "battle/ObjBase.hpp"
#include "battle/ObjectPooling.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

using namespace engine;

namespace {

using AimingTest = BattleFixture;

TEST_F(AimingTest, DragLengthSetsForceAndTooShortAPullShootsNothing) {
  StartBattle({0});
  ASSERT_TRUE(WaitForRound());
  struct Case {
    float drag;
    float force;
    bool shoots;
  };
  // The expected force is twice the drag, kept between 0.35 and 2.1: 0.17 gives 0.34 and is raised
  // to 0.35, 0.2 gives 0.4, and 3 is cut to 2.1. The case that ends on the lower bound is the one
  // that must not shoot.
  for (Case c : {Case{0.17f, 0.35f, false}, Case{0.2f, 0.4f, true}, Case{1.05f, 2.1f, true},
                 Case{3.f, 2.1f, true}}) {
    SCOPED_TRACE(c.drag);
    ASSERT_TRUE(WaitForRound());
    Hero* h = hero();
    int before = h->arrowNumber;
    GameManager::instance->onClickDown({0, 0});
    // 0.6 and 0.8 are the sides of a triangle with a long side of 1, so the pull is exactly c.drag
    // long.
    GameManager::instance->onClickDrag({-c.drag * 0.6f, -c.drag * 0.8f});
    EXPECT_NEAR(h->force, c.force, 1e-5);
    GameManager::instance->onClickUp({0, 0});
    EXPECT_EQ(h->arrowNumber, before - (c.shoots ? 1 : 0));
    Run(0.1f);
  }
}

TEST_F(AimingTest, AngleIsClampedAndMirroredForAHeroFacingLeft) {
  StartBattle({0});
  ASSERT_TRUE(WaitForRound());
  Hero* h = hero();
  struct Case {
    Vector2 pull;
    float expectRight;  // bow arm rotation when facing right
  };
  // Angles count from straight up. A pull straight down is 180 and is cut to 145, straight up is 0
  // and is raised to 40, and down-left is 135 and stays. Both facings get the same pull; only the
  // sign of the expected rotation changes.
  for (Case c : {Case{{0, -1}, 145}, Case{{0, 1}, 40}, Case{{-1, -1}, 135}}) {
    for (float facing : {1.f, -1.f}) {
      SCOPED_TRACE(::testing::Message() << c.pull.x << "," << c.pull.y << " facing " << facing);
      Vector3 s = h->transform()->localScale();
      h->transform()->SetLocalScale({facing * std::fabs(s.x), s.y, s.z});
      GameManager::instance->onClickDown({0, 0});
      GameManager::instance->onClickDrag(c.pull);
      float rot = h->handLeft_rotate->transform()->rotation();
      EXPECT_NEAR(rot, facing * c.expectRight, 1e-3);
      // The drag is dropped without a release, so no arrow is spent and the next case draws from
      // the idle pose.
      GameManager::instance->disableActiveDot();
      h->idle();
    }
  }
}

TEST_F(AimingTest, ThreeArrowsCostOneAndOnlyTheFirstIsBoosted) {
  StartBattle({0});
  ASSERT_TRUE(WaitForRound());
  Hero* h = hero();
  h->ProcessUseThreeArrow();
  ASSERT_EQ(h->numArrow, 3);
  h->ProcessIncreasePower(true);
  // Copied before the shot, so the three arrows can still be examined whatever the hero does with
  // its own list.
  std::vector<Ref<Arrow>> string = h->arrows;
  int before = h->arrowNumber;
  Shoot({-0.6f, -0.8f});
  EXPECT_EQ(h->arrowNumber, before - 1);
  EXPECT_FALSE(h->isUseIncreasePowerBooster);
  EXPECT_EQ(h->numArrow, 1);
  ASSERT_EQ(string.size(), 3u);
  int base = h->damage + h->bowDataLevel.Damage;
  // The boost applies to the hero's own damage and is cut to a whole number before the bow's share
  // is added: 12 becomes 14.4, then 14, plus the bow.
  int boosted = static_cast<int>(h->damage * 1.2f) + h->bowDataLevel.Damage;
  EXPECT_EQ(string[0]->dame, boosted);
  EXPECT_EQ(string[1]->dame, base);
  EXPECT_EQ(string[2]->dame, base);
}

TEST_F(AimingTest, ZoneFactorsComeFromTheTable) {
  StartBattle({0});
  ASSERT_TRUE(WaitForRound());
  Enemy* e = enemy();
  struct Case {
    BodyParts part;
    float lost;
  };
  for (Case c : {Case{BodyParts::Head, 20}, Case{BodyParts::Body, 10}, Case{BodyParts::Foot, 7},
                 Case{BodyParts::other, 10}}) {
    // Health is put back for each case, so the loss is that of one hit: 10 points cost 20 on the
    // head, 7 on the foot and 10 elsewhere.
    e->currentHP = 100;
    e->hit(10, c.part, nullptr);
    EXPECT_FLOAT_EQ(e->currentHP, 100 - c.lost) << static_cast<int>(c.part);
  }
  // Outside a running round hits are ignored.
  GameManager::is_gameStart = false;
  // The last case above left 90, and that must still be there.
  e->hit(10, BodyParts::Body, nullptr);
  EXPECT_FLOAT_EQ(e->currentHP, 90);
}

TEST_F(AimingTest, HealingAddsAFifthAndStopsAtFullHealth) {
  StartBattle({0});
  ASSERT_TRUE(WaitForRound());
  Hero* h = hero();
  h->maxHP = 100;
  // A fifth of 100 is 20: 50 rises to 70, while 90 would reach 110 and stops at 100.
  for (auto [from, to] : {std::pair{90.f, 100.f}, {50.f, 70.f}, {100.f, 100.f}}) {
    h->currentHP = from;
    h->ProcessHealing();
    EXPECT_FLOAT_EQ(h->currentHP, to) << from;
  }
}

TEST_F(AimingTest, ShieldLastsTenSecondsOfGameTime) {
  StartBattle({0});
  ASSERT_TRUE(WaitForRound());
  Hero* h = hero();
  h->ProcessEnableShield();
  EXPECT_TRUE(h->isUseShield);
  EXPECT_TRUE(h->protect->activeSelf());
  // With the time scale at zero, twenty seconds of frames must not use up any of the shield's
  // time. The 9.9 and 0.2 seconds run afterwards then straddle the ten-second mark.
  Time::timeScale = 0;
  Run(20);
  EXPECT_TRUE(h->isUseShield);
  Time::timeScale = 1;
  Run(9.9f);
  EXPECT_TRUE(h->isUseShield);
  Run(0.2f);
  EXPECT_FALSE(h->isUseShield);
  EXPECT_FALSE(h->protect->activeSelf());
}

TEST_F(AimingTest, EnemyArrowIntoTheShieldIsKnockedBackUpAndSpinning) {
  StartBattle({0});
  ASSERT_TRUE(WaitForRound());
  Hero* h = hero();
  h->ProcessEnableShield();
  float hpBefore = h->currentHP;
  // An enemy arrow flying left, aimed straight at the hero.
  Arrow* a = ObjectPooling::Instance()->getArrow(0);
  Vector3 target = h->bodyPos->position();
  a->transform()->SetPosition(target + Vector3{1.5f, 0.05f, 0});
  // Sized as it is on a bowstring, where it inherits the figure's scale.
  const float k = BattleTuning::SIZE_OF_CHARACTER;
  // The negative x scale turns the arrow to face left, towards the hero it was placed to the right
  // of.
  a->transform()->SetLocalScale({-k, k, 1});
  a->fire(1.5f, false);
  // This comes to two frames, enough to see the arrow under way before it meets the shield.
  Run(0.04f);
  ASSERT_LT(a->rigid->velocity().x, 0) << "fired leftwards";
  RunUntil([&] { return !a->isFire; }, 1);
  Run(0.05f);
  EXPECT_GT(a->rigid->velocity().x, 0);
  EXPECT_GT(a->rigid->velocity().y, 0);
  EXPECT_LT(a->rigid->angularVelocity(), 0);  // clockwise
  EXPECT_FLOAT_EQ(h->currentHP, hpBefore);
}

TEST_F(AimingTest, ABodyOnTheStairsLetsArrowsFlyThrough) {
  StartBattle({0, 0});
  ASSERT_TRUE(WaitForRound());
  Enemy* e = enemy();
  e->hit(100000, BodyParts::Body, nullptr);
  ASSERT_TRUE(e->is_die);
  // A hero arrow sent straight through the corpse's body zone keeps flying.
  Arrow* a = ObjectPooling::Instance()->getArrow(0);
  const float k = BattleTuning::SIZE_OF_CHARACTER;
  a->transform()->SetLocalScale({k, k, 1});
  Vector3 body = e->bodyObject->position();
  a->transform()->SetPosition(body - Vector3{0.6f, 0, 0});
  // Without gravity the arrow keeps the height of the body zone, so it cannot miss the corpse by
  // dropping. TearDown restores the physics settings.
  Physics2D::gravity = {0, 0};
  a->fire(1.f, true);
  Run(0.3f);
  EXPECT_TRUE(a->isFire);
  EXPECT_GT(a->transform()->position().x, body.x);
}

TEST_F(AimingTest, ArrowsFromTheBowHitTheEnemyAndStick) {
  StartBattle({0, 0});
  ASSERT_TRUE(WaitForRound());
  Enemy* e = enemy();
  float hp = e->currentHP;
  // Try a fan of pulls until one lands; a real shot must be able to reach and hit.
  bool landed = false;
  // Sixteen angles with six lengths each give at most 96 shots, and both loops stop at the first
  // that costs the enemy health.
  for (float angle = 100; angle <= 145 && !landed; angle += 3) {
    for (float len = 0.5f; len <= 1.05f && !landed; len += 0.1f) {
      ASSERT_TRUE(WaitForRound());
      float rad = angle * Mathf::Deg2Rad;
      // The inverse of the aiming rule: at 100 degrees a hero facing right is pulled by about
      // (-0.98, -0.17), back and slightly down. Facing left mirrors x.
      Vector2 pull = hero()->FacesRight() ? Vector2{-std::sin(rad), std::cos(rad)}
                                          : Vector2{std::sin(rad), std::cos(rad)};
      // Arrows are topped up before each try, so misses cannot exhaust the supply.
      hero()->UpdateArrowNumber(20);
      Shoot(pull * len);
      Run(1.5f);
      landed = e->currentHP < hp;
    }
  }
  ASSERT_TRUE(landed) << "no pull reached the enemy";
  bool stuck = false;
  // An arrow that stuck is found among the enemy's own children, with its flight flag off.
  for (auto* t : e->gameObject()->GetComponentsInChildren<Arrow>()) stuck = stuck || !t->isFire;
  EXPECT_TRUE(stuck) << "the arrow sticks in the zone it hit";
}

}  // namespace
