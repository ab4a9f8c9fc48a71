/*
 * Plays whole battles through the fixture and checks the game state at chosen moments. A test
 * hands StartBattle its list of rounds, lets time pass with Run or WaitForRound, then reads the
 * manager, the figures and the platforms, or the offers and results the fixture collects. Direct
 * calls such as onClickDown and hit stand in for play. Tests that change the hero or hit a figure
 * assert WaitForRound first.
 */
#include <cmath>

#include "BattleFixture.hpp"
#include "battle/Arrow.hpp"
#include "battle/Enemy.hpp"
#include "battle/Hero.hpp"
#include "battle/Platform.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "foundation/EventDispatcherExtension.hpp"

using namespace engine;

namespace {

using BattleFlowTest = BattleFixture;

TEST_F(BattleFlowTest, HeroDropsInClimbsAndFacesTheFirstEnemy) {
  GameManager* gm = StartBattle({0, 0, 0});
  Platform* bottom = gm->platformIdleHero;
  ASSERT_NE(bottom, nullptr);
  EXPECT_TRUE(bottom->getNum() == 2 || bottom->getNum() == 3);
  Run(0.6f);
  ASSERT_NE(hero(), nullptr);
  EXPECT_NEAR(hero()->transform()->position().x, 0, 1e-3);
  EXPECT_NEAR(hero()->transform()->position().y, -1, 1e-3);
  ASSERT_TRUE(WaitForRound());
  // The hero stands at the foot of the second platform, facing the other way than it started.
  Platform* second = gm->listPlatform.at(1);
  // Both figures share the second platform at opposite ends: the hero's height is the platform's
  // own position, the enemy's is getPosYTop.
  EXPECT_EQ(hero()->platformIdle.get(), second);
  EXPECT_NEAR(hero()->transform()->position().y, second->transform()->position().y, 1e-3);
  EXPECT_LT(hero()->transform()->localScale().x, 0);
  EXPECT_EQ(enemy()->platformIdle.get(), second);
  EXPECT_NEAR(enemy()->transform()->position().y, second->getPosYTop(), 1e-3);
  EXPECT_EQ(gm->currentRound, 0);
}

TEST_F(BattleFlowTest, PlatformsStackEachMirroredDarkerAndBehind) {
  GameManager* gm = StartBattle({0});
  ASSERT_GE(gm->listPlatform.size(), 3u);
  for (size_t i = 1; i < gm->listPlatform.size(); ++i) {
    Platform* below = gm->listPlatform[i - 1];
    Platform* p = gm->listPlatform[i];
    // A platform starts where the one below ends, at 0.4 a step: above a 3-step platform at y 0.5
    // the next one sits at 0.5 + 1.2 = 1.7.
    EXPECT_NEAR(p->transform()->position().y,
                below->transform()->position().y + 0.4f * below->getNum(), 1e-4);
    EXPECT_EQ(p->transform()->localScale().x, -below->transform()->localScale().x);
    EXPECT_EQ(p->getSortingOder(), below->getSortingOder() - 1);
    // The factor applies to the platform below, so it compounds: two platforms up, red is 0.64 of
    // the starting value.
    EXPECT_NEAR(p->getColor().r, below->getColor().r * 0.8f, 1e-5);
    // Steps climb 0.4 up and 0.5 back each, never further left than -2.1.
    int n = p->getNum();
    EXPECT_GE(n, 2);
    EXPECT_LE(n, 5);
    float top = p->listActive.back()->transform()->localPosition().x;
    EXPECT_GE(top, -2.1f - 1e-4f);
  }
  EXPECT_GE(gm->listPlatform.back()->transform()->position().y, 7);
  // From index 2 the lookup goes back two places; from 1 and 0 it stops at the bottom platform
  // instead of returning null.
  EXPECT_EQ(gm->getPreviousPlatform(gm->listPlatform[0]), gm->listPlatform[0]);
  EXPECT_EQ(gm->getPreviousPlatform(gm->listPlatform[1]), gm->listPlatform[0]);
  EXPECT_EQ(gm->getPreviousPlatform(gm->listPlatform[2]), gm->listPlatform[0]);
}

TEST_F(BattleFlowTest, ClimbOfThreeStepsArrivesAtTheStatedTime) {
  GameManager* gm = StartBattle({0});
  ASSERT_TRUE(WaitForRound());
  Hero* h = hero();
  // Put the hero 1.2 from the lowest step of a 3-step platform and climb it.
  Platform* p = gm->listPlatform.at(1);
  p->setNumPlatform(3, 0);
  // The goal is 0.27 short of the lowest step, on the side the hero comes from. Facing right with
  // that step at x 1, the goal is 0.73 and the start 1.2 before it, at -0.47.
  float targetX = p->getPosXPlatform1() + (h->FacesRight() ? -0.27f : 0.27f);
  h->transform()->SetPosition({targetX + (h->FacesRight() ? -1.2f : 1.2f), p->transform()->position().y, 0});
  h->platformIdle = p;
  bool arrived = false;
  double t0 = Time::time;
  h->moveNextPlatform();
  double arrival = 0;
  RunUntil(
      [&] {
        // The time is taken in the very frame in which the hero is both idle and free to move, so
        // nothing that runs later adds to it.
        arrived = h->canMove && h->is_idle;
        if (arrived) arrival = Time::time - t0;
        return arrived;
      },
      4);
  ASSERT_TRUE(arrived);
  // The tolerance is one and a half frames at 60 frames per second, because an arrival is only
  // noticed at a frame.
  EXPECT_NEAR(arrival, 2.06, 1.5 / 60);
  EXPECT_NEAR(h->transform()->position().y, p->transform()->position().y + 3 * 0.4f, 1e-3);
}

TEST_F(BattleFlowTest, RoundWithoutEnemyTemplateWinsAtOnce) {
  StartBattle({-1, 0});
  Run(2);
  EXPECT_EQ(GameManager::instance->currentEnemy.get(), nullptr);
  Run(2.5f);  // the result opens 2 s of real time after the win
  EXPECT_EQ(results, (std::vector<std::string>{"victory"}));
}

TEST_F(BattleFlowTest, StageWithoutRoundsIsWonAndPaysItsGold) {
  int gold = 0, won = 0;
  // Both callbacks add up instead of storing the last value, so a stage paid twice would show as
  // 80 gold and two wins.
  BattleContext::Get().addGold = [&](int g) { gold += g; };
  BattleContext::Get().onStageWon = [&] { ++won; };
  StartBattle({});
  Run(4.5f);
  EXPECT_EQ(won, 1);
  EXPECT_EQ(gold, 40);
  EXPECT_EQ(results, (std::vector<std::string>{"victory"}));
  EXPECT_FALSE(GameManager::is_gameStart);
}

TEST_F(BattleFlowTest, ArrowOfferAtMostTwiceThenDefeat) {
  GameManager* gm = StartBattle({0});
  ASSERT_TRUE(WaitForRound());
  for (int offer = 1; offer <= 3; ++offer) {
    SCOPED_TRACE(offer);
    hero()->UpdateArrowNumber(0);
    GameManager::is_gameStart = true;
    gm->onClickDown({0, 0});
    if (offer <= 2) {
      EXPECT_EQ(arrowOffers, offer);
      EXPECT_FALSE(GameManager::is_gameStart);
      EXPECT_TRUE(results.empty());
      // Buying sets the count to 5, not 5 more.
      gm->AddArrowsToContinueGame(5);
      EXPECT_EQ(hero()->arrowNumber, 5);
      EXPECT_TRUE(GameManager::is_gameStart);
    } else {
      EXPECT_EQ(arrowOffers, 2);
      EXPECT_EQ(results, (std::vector<std::string>{"defeat"}));
    }
  }
  // A replay starts the count again.
  gm->ProcessReplayGame();
  Run(2);
  EXPECT_EQ(gm->buyArrowLimitValue, 0);
}

TEST_F(BattleFlowTest, ContinueAfterDeathKeepsArrowsAndRestoresHealth) {
  GameManager* gm = StartBattle({0});
  ASSERT_TRUE(WaitForRound());
  Hero* h = hero();
  h->UpdateArrowNumber(7);
  h->hit(100000, BodyParts::Body, nullptr);
  EXPECT_TRUE(h->is_die);
  EXPECT_FALSE(GameManager::is_gameStart);
  // The offer comes about 3 s after the death, so a shorter run would still count none.
  Run(3.2f);
  EXPECT_EQ(continueOffers, 1);
  gm->ProcessContinueFromLoseGame();
  EXPECT_FALSE(h->is_die);
  EXPECT_FLOAT_EQ(h->currentHP, static_cast<float>(h->maxHP));
  EXPECT_EQ(h->arrowNumber, 7);
  Run(2.1f);
  EXPECT_TRUE(GameManager::is_gameStart);
  EXPECT_FALSE(h->isRespawn);
}

TEST_F(BattleFlowTest, KillingTheLastEnemyWinsHalfASecondLaterWhileTheBodyStays) {
  StartBattle({0});
  ASSERT_TRUE(WaitForRound());
  Enemy* e = enemy();
  // Later checks go through this Ref and test it before use, because the enemy may be gone by
  // then.
  Ref<Enemy> body(e);
  e->hit(100000, BodyParts::Body, nullptr);
  EXPECT_TRUE(e->is_die);
  EXPECT_FALSE(hero()->canAttack);  // the hero's actions are locked
  // The two runs bracket the half second: at 0.4 s the battle still goes on, at 0.6 s it is won.
  Run(0.4f);
  EXPECT_TRUE(GameManager::is_gameStart);
  Run(0.2f);
  EXPECT_FALSE(GameManager::is_gameStart);  // won
  Run(2.5f);
  EXPECT_EQ(results, (std::vector<std::string>{"victory"}));
  ASSERT_TRUE(body);  // the body lies there for 4 s
  EXPECT_TRUE(body->gameObject()->activeInHierarchy());
  Run(1.5f);
  // Then it goes, hidden in the figure pool for a later round of its kind.
  EXPECT_FALSE(body && body->gameObject()->activeInHierarchy());
}

}  // namespace
