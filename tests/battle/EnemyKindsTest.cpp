/*
 * Plays short battles through the shared battle fixture and checks what sets one enemy apart from
 * another: arrows, shield, boss factors, the side it enters from and the timing of its shot. Tests
 * start a battle, wait for the round, then read or change the live enemy and let game time run.
 * The camera is covered too, both following the hero in a battle and as a bare object sized by
 * screen shape.
 */
#include "BattleFixture.hpp"
#include "battle/Arrow.hpp"
#include "battle/CameraMove.hpp"
#include "battle/Enemy.hpp"
#include "battle/GameManager.hpp"
#include "battle/Hero.hpp"
#include "battle/Platform.hpp"
#include "engine/core/GameObject.hpp"
#include "gamedata/BossPropertiesFollowMap.hpp"

using namespace engine;

namespace {

using EnemyKindsTest = BattleFixture;

TEST_F(EnemyKindsTest, ThreeArrowAndBurningKinds) {
  struct Case {
    int id;
    int arrows;
    bool burning;
  };
  // 8 and 9 draw three arrows, 10 burns its arrows, 11 does both shield and three arrows.
  for (Case c : {Case{0, 1, false}, Case{8, 3, false}, Case{9, 3, false}, Case{10, 1, true},
                 Case{11, 3, false}, Case{12, 1, false}}) {
    SCOPED_TRACE(c.id);
    StartBattle({c.id});
    ASSERT_TRUE(WaitForRound());
    Enemy* e = enemy();
    EXPECT_EQ(e->numArrow, c.arrows);
    EXPECT_EQ(static_cast<int>(e->arrows.size()), c.arrows);
    for (auto& a : e->arrows) {
      ASSERT_TRUE(a);
      EXPECT_EQ(a->FireEffectShown(), c.burning);
    }
    // A fresh fixture for the next kind, so nothing of this battle carries over; after the last
    // case it leaves a set-up fixture for the framework's own TearDown.
    TearDown();
    SetUp();
  }
}

TEST_F(EnemyKindsTest, ShieldRisesOnceBelow150) {
  for (int id : {11, 12}) {
    SCOPED_TRACE(id);
    StartBattle({id});
    ASSERT_TRUE(WaitForRound());
    Enemy* e = enemy();
    ASSERT_NE(e->protect, nullptr);
    // Just above the threshold, so the hit of 20 is the one that crosses 150: 160 - 20 = 140.
    e->currentHP = 160;
    e->hit(20, BodyParts::Body, nullptr);  // 140
    EXPECT_TRUE(e->protect->activeSelf());
    Run(5.1f);
    EXPECT_FALSE(e->protect->activeSelf());
    e->currentHP = 120;
    e->hit(20, BodyParts::Body, nullptr);
    EXPECT_FALSE(e->protect->activeSelf()) << "only once";
    TearDown();
    SetUp();
  }
}

TEST_F(EnemyKindsTest, BossGetsTheMapFactors) {
  BossPropertiesFollowMap boss;
  boss.increaseHP = 1.5f;
  boss.increaseDamage = 2.f;
  boss.increaseAccuracyAndMaxRate = {0.8f, 0.6f};
  BattleContext::Get().bossProperties = [&] { return &boss; };
  StartBattle({0}, /*bossLast=*/true);
  ASSERT_TRUE(WaitForRound());
  Enemy* e = enemy();
  // Both factors are applied to the stat already cut to a whole number, and the product is cut
  // again. An HpMax of 101.9 would give 101 * 1.5 = 151.5, so 151, where multiplying first would
  // give 152.
  const DataLevelEnemyElement& lv = e->GetEnemyDataStatAtLevel(0);
  EXPECT_TRUE(e->isSpecial);
  EXPECT_EQ(e->maxHP, static_cast<int>(1.5f * static_cast<int>(lv.HpMax)));
  EXPECT_EQ(e->damage, static_cast<int>(2.f * static_cast<int>(lv.Attack)));
  EXPECT_FLOAT_EQ(e->rateHit, 0.6f);
  EXPECT_FLOAT_EQ(e->currentHP, static_cast<float>(e->maxHP));
}

TEST_F(EnemyKindsTest, EnemyOnAMirroredPlatformEntersFromTheRight) {
  StartBattle({0, 0});
  ASSERT_TRUE(WaitForRound());
  // Round 0's enemy stands on platform 1 (scale x = +1): it came from the left.
  EXPECT_TRUE(enemy()->isFlipToRight);
  enemy()->hit(100000, BodyParts::Head, nullptr);
  // Two seconds is a limit, not a wait: the run stops as soon as a living enemy has replaced the
  // fallen one, so the position below is read while it is still on its way in from the right.
  ASSERT_TRUE(RunUntil([&] { return enemy() && !enemy()->is_die; }, 2));
  Enemy* second = enemy();
  ASSERT_LT(second->platformIdle->transform()->localScale().x, 0);
  EXPECT_FALSE(second->isFlipToRight);
  EXPECT_LT(second->transform()->localScale().x, 0);
  EXPECT_GT(second->transform()->position().x, second->platformIdle->getPosIdle().x);
}

TEST_F(EnemyKindsTest, EnemyShootsAfterItsCountdown) {
  StartBattle({0});
  ASSERT_TRUE(WaitForRound());
  Enemy* e = enemy();
  // Equal bounds leave the countdown no spread, which makes the times below exact; ReEnemyAttack
  // then starts the attack over with them.
  e->attackTimeRate = {0.5f, 0.5f};
  e->ReEnemyAttack();
  Ref<Arrow> nocked = e->arrows[0];
  ASSERT_TRUE(nocked);
  // Countdown 0.5 s, aim 1.05 s, draw 0.2 s, then the arrow leaves the string.
  Run(1.6f);
  EXPECT_EQ(e->arrows[0], nocked);
  // The steps add up to 1.75 s, so the arrow must still be on the string at 1.6 s and gone by 1.9
  // s. Leaving shows as the slot no longer holding the arrow remembered in nocked.
  EXPECT_TRUE(RunUntil([&] { return e->arrows[0] != nocked; }, 0.3f));
  EXPECT_TRUE(nocked->fromHero == false && nocked->inPlay);
}

TEST_F(EnemyKindsTest, CameraComesToRestAboveTheHero) {
  StartBattle({0});
  ASSERT_TRUE(WaitForRound());
  GameObject* rig = GameObject::Create("rig");
  rig->AddComponent<CameraMove>();
  GameManager::is_camMove = true;
  // Easing alone only ever gets close; a camera that never settles keeps the whole
  // picture moving by fractions of a pixel.
  Run(4);
  float y = rig->transform()->position().y;
  EXPECT_NEAR(y, hero()->transform()->position().y + 1, CameraMove::kRestDistance);
  // At rest it stays put, even while the hero's body settles by hairs.
  Vector3 h = hero()->transform()->position();
  // Half the rest distance is a move the camera must ignore, hence the exact comparison of y below
  // rather than a near one.
  hero()->transform()->SetPosition({h.x, h.y + CameraMove::kRestDistance * 0.5f, h.z});
  Run(0.5f);
  EXPECT_EQ(rig->transform()->position().y, y);
}

}  // namespace

namespace {

TEST(CameraMoveTest, SizeFollowsTheScreenShape) {
  CameraMove cam;
  struct Case {
    float aspect;
    float size;
  };
  // The size does not simply fall as the screen widens: 0.75 gives 4 but the wider 0.8 gives 4.5.
  // The tall 9 / 19.5, about 0.46, shares size 6 with 0.5.
  for (Case c : {Case{0.5625f, 5}, Case{0.75f, 4}, Case{0.4737f, 6}, Case{0.625f, 5}, Case{0.8f, 4.5f},
                 Case{0.5f, 6}, Case{9.f / 19.5f, 6}}) {
    EXPECT_FLOAT_EQ(cam.SizeForAspect(c.aspect), c.size) << c.aspect;
  }
}

}  // namespace
