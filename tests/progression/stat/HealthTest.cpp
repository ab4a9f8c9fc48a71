/*
 * Checks health from the plain class up to the player's own: damage and death, clamping,
 * percentages, healing amounts and timed regeneration. Plain health is tested on its own with a
 * small character that records what it is told. The player cases mostly use a hero with 200 max
 * health, so flat amounts and fractions of the maximum can be told apart. Changes to the hero's
 * health are posted as events, while regeneration runs as a loop on the data manager and has to
 * notice by itself when the hero has lost control or is gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "StatFixture.hpp"
#include "engine/core/Time.hpp"
#include "progression/stat/AddHealthLoopTime.hpp"
#include "progression/stat/BaseCharacterController.hpp"
#include "progression/stat/Bonus.hpp"
#include "progression/stat/Health.hpp"
#include "progression/stat/HealthUnit.hpp"
#include "progression/stat/PlayerController.hpp"
#include "progression/stat/PlayerHealth.hpp"
#include "progression/stat/StatPlayerController.hpp"

using namespace Orvant::Stat;

namespace {

// Stands in for a real character: keeps each loss it is told of, in order, so a test can tell a
// silent death from a reported loss.
class Character : public BaseCharacterController {
 public:
  std::vector<float> lost;
  void OnHpLost(float value) override { lost.push_back(value); }
};

// The owner goes in as a raw pointer and is marked or notified by Minus, so it must outlive the
// health. The tests declare the owner first for that reason.
std::shared_ptr<Health> HealthAt(Character* owner, float max, float hp) {
  auto h = std::make_shared<Health>(owner, max, 0);
  h->SetHp(hp);
  return h;
}

TEST(Health, TakingDamage) {
  struct Case {
    float max, hp, minus;
    float hpAfter;
    bool dead;
    std::vector<float> lost;
  };
  // A hit that brings health to 0 kills, even when it matches exactly, as 100 - 100 does. Any
  // remainder survives: 40 - 39.5 leaves 0.5 and reports the loss of 39.5.
  const Case cases[] = {
      {100, 30, 50, 0, true, {}},  // dies without being told of a loss
      {100, 80, 30, 50, false, {30}},
      {100, 100, 100, 0, true, {}},
      {100, 40, 39.5f, 0.5f, false, {39.5f}},
      {100, 0, 10, 0, false, {}},  // nothing left to lose: ignored, not even marked dead
  };
  for (const Case& c : cases) {
    Character owner;
    auto h = HealthAt(&owner, c.max, c.hp);
    h->Minus(c.minus);
    EXPECT_FLOAT_EQ(h->Hp(), c.hpAfter) << c.hp << " - " << c.minus;
    EXPECT_EQ(owner.isDead, c.dead) << c.hp << " - " << c.minus;
    EXPECT_EQ(owner.lost, c.lost) << c.hp << " - " << c.minus;
  }
}

TEST(Health, ADeadCharacterTakesNoFurtherDamage) {
  Character owner;
  auto h = HealthAt(&owner, 100, 30);
  h->Minus(50);
  owner.isDead = false;  // so a second marking would show
  h->Minus(10);
  EXPECT_EQ(h->Hp(), 0);
  EXPECT_FALSE(owner.isDead);
  EXPECT_TRUE(owner.lost.empty());
}

TEST(Health, AssignmentsStayWithinZeroAndMax) {
  Character owner;
  auto h = std::make_shared<Health>(&owner, 100, 0);
  EXPECT_EQ(h->Hp(), 0);  // a plain health starts empty
  // The incoming figure is ignored; the answer is the maximum.
  EXPECT_EQ(h->GetFinal(999), 100);
  struct Case {
    float set, expected;
  };
  for (Case c : {Case{150, 100}, Case{-5, 0}, Case{42, 42}}) {
    h->SetHp(c.set);
    EXPECT_EQ(h->Hp(), c.expected) << c.set;
  }
  h->SetHp(90);
  h->Add(30);
  EXPECT_EQ(h->Hp(), 100);
  EXPECT_TRUE(h->IsFull());
  h->SetPercent(0.5f);
  EXPECT_EQ(h->Hp(), 50);
  h->AddPercent(7);  // an absolute amount
  EXPECT_EQ(h->Hp(), 57);
  // The fraction is of the maximum, not of the current health: 0.25 × 100 = 25, so 57 falls to 32.
  // The loss is reported to the owner like any other hit.
  h->MinusPercent(0.25f);
  EXPECT_EQ(h->Hp(), 32);
  EXPECT_EQ(owner.lost, std::vector<float>{25});
  // The fraction held before the latest loss: 57 of 100.
  EXPECT_FLOAT_EQ(h->GetPercentBefore(), 0.57f);
}

TEST(Health, PercentRoundsUpToTwoDecimals) {
  struct Case {
    float hp, max, expected;
  };
  // 1 of 300 is 0.0033 and becomes 0.01, so a sliver of health never reads as 0. In turn 299 of
  // 300 reads as 1, so a reading of 1 does not prove full health. The 30 and 7 of 100 cases must
  // stay put: such fractions are inexact in binary, and a bare round-up could lift them by a
  // hundredth.
  const Case cases[] = {
      {1, 300, 0.01f}, {299, 300, 1.0f}, {34.1f, 100, 0.35f}, {30, 100, 0.3f}, {7, 100, 0.07f},
      {0, 100, 0},     {100, 100, 1},    {48, 120, 0.4f},     {50, 0, 0},  // no max health: 0 %,
                                                                           // not a division by zero
  };
  for (const Case& c : cases) {
    auto h = std::make_shared<Health>(nullptr, c.max, 0);
    h->SetHp(c.hp);
    float p = h->GetPercent();
    EXPECT_TRUE(std::isfinite(p));
    EXPECT_FLOAT_EQ(p, c.expected) << c.hp << " of " << c.max;
  }
}

TEST(PlayerHealth, StartsFullAndFollowsARisingMax) {
  auto h = std::make_shared<PlayerHealth>(nullptr, 100, 0);
  EXPECT_EQ(h->Hp(), 100);
  h->SetHp(50);
  auto b = std::make_shared<Bonus>(0, 0.5f);
  h->AddBonus(b);
  EXPECT_FLOAT_EQ(h->FinalValue(), 150);
  // Health gains as much as the maximum did: the 50 added to the maximum takes 50 up to 100.
  EXPECT_FLOAT_EQ(h->Hp(), 100);
  h->RemoveBonus(b);
  EXPECT_FLOAT_EQ(h->FinalValue(), 100);
  EXPECT_FLOAT_EQ(h->Hp(), 100);
  // A lower max leaves the health above it until the next assignment.
  h->SetBaseValue(80);
  EXPECT_FLOAT_EQ(h->Hp(), 100);
  h->SetHp(h->Hp());
  EXPECT_FLOAT_EQ(h->Hp(), 80);
}

class PlayerHealthTest : public StatFixture {
 protected:
  void SetUp() override {
    StatFixture::SetUp();
    heroPtr = std::make_unique<PlayerController>(tables, 3, 0);  // 200 max health
  }
  void TearDown() override {
    // The hero goes before the base fixture is torn down, while the tables and engine it was built
    // on are still there.
    heroPtr.reset();
    StatFixture::TearDown();
  }
  PlayerHealth& health() { return *heroPtr->statPlayer()->playerHealth(); }
  std::unique_ptr<PlayerController> heroPtr;
};

TEST_F(PlayerHealthTest, EveryChangeIsPostedButNotTheStart) {
  int posted = 0;
  const PlayerHealth* payload = nullptr;
  // Registered before the hero is built, so that an event posted during construction would be
  // counted.
  EventDispatcher::Instance()->RegisterListener(EventID::ChangeHP,
                                                [&](engine::Component*, const std::any& p) {
                                                  ++posted;
                                                  payload = std::any_cast<PlayerHealth*>(p);
                                                });
  PlayerController fresh(tables, 0, 0);
  EXPECT_EQ(posted, 0);
  EXPECT_EQ(fresh.statPlayer()->playerHealth()->Hp(), 120);
  fresh.statPlayer()->ReduceHealth(20);
  EXPECT_EQ(posted, 1);
  EXPECT_EQ(payload, fresh.statPlayer()->playerHealth());
  fresh.AddHealth(5);
  EXPECT_EQ(posted, 2);
  EXPECT_EQ(fresh.statPlayer()->playerHealth()->Hp(), 105);
}

TEST_F(PlayerHealthTest, HealthUnitsGiveRoundedAmounts) {
  struct Case {
    float flat, mult;
    float added;  // against 200 max health
  };
  // The first case is 2 + 0.05 × 200 = 12. Halves go to the even neighbour: 2.5 gives 2, 3.5 gives
  // 4 and 0.5 gives 0. A negative yield heals nothing and does not hurt.
  const Case cases[] = {
      {2, 0.05f, 12}, {2.5f, 0, 2}, {3.5f, 0, 4}, {0.5f, 0, 0}, {-5, 0, 0}, {0, 0, 0},
  };
  using Setter = void (PlayerHealth::*)(std::shared_ptr<HealthUnit>);
  using Giver = void (PlayerHealth::*)();
  // Pairs each setter with the call that pays out its unit, so the three occasions run through the
  // same cases.
  const std::pair<Setter, Giver> kinds[] = {
      {&PlayerHealth::SetValueWhenAttack, &PlayerHealth::AddWhenAttack},
      {&PlayerHealth::SetValueWhenBeAttacked, &PlayerHealth::AddWhenBeAttacked},
      {&PlayerHealth::SetValueWhenKillEnemy, &PlayerHealth::AddWhenKillEnemy},
  };
  for (const Case& c : cases) {
    for (auto [set, give] : kinds) {
      auto unit = std::make_shared<HealthUnit>();
      unit->AddBonus(std::make_shared<Bonus>(c.flat, c.mult));
      health().SetHp(100);
      (health().*set)(unit);
      (health().*give)();
      EXPECT_EQ(health().Hp(), 100 + c.added) << c.flat << " + " << c.mult << " × max";
    }
  }
  // No unit: nothing.
  health().SetValueWhenAttack(nullptr);
  health().AddWhenAttack();
  EXPECT_EQ(health().Hp(), 100);
}

TEST(HealthUnit, YieldIsFlatPlusAFractionOfMaxNeverBelowZero) {
  struct Case {
    std::vector<std::pair<float, float>> bonuses;
    float max, expected;
  };
  // Bonuses are summed before the maximum is applied: flat 2 + 1 and fraction 0.05 + 0.05 give 3 +
  // 0.1 × 100 = 13. With -30 the sum is -20, which is raised to 0.
  const Case cases[] = {
      {{{2, 0.05f}}, 200, 12},
      {{{2, 0.05f}, {1, 0.05f}}, 100, 13},
      {{{-30, 0.1f}}, 100, 0},
      {{}, 100, 0},
  };
  for (const Case& c : cases) {
    auto unit = std::make_shared<HealthUnit>();
    for (auto [f, m] : c.bonuses) unit->AddBonus(std::make_shared<Bonus>(f, m));
    EXPECT_FLOAT_EQ(unit->GetFinal(c.max), c.expected) << c.max;
  }
}

TEST_F(PlayerHealthTest, RegenerationTicksInRealTimeWhileUnderControl) {
  heroPtr->isControl = true;
  health().SetHp(100);
  // 0.5 + 0.01 × 200 = 2.5. The first tick comes after a full interval, so nothing is added at 0.9
  // seconds.
  health().Set_AddHealthLoopTime(1, std::make_shared<Bonus>(0.5f, 0.01f));  // 2.5 a tick
  ASSERT_TRUE(health().HealthLoop());
  EXPECT_TRUE(health().HealthLoop()->IsRunning());
  EXPECT_TRUE(health().HealthLoop()->Enable());
  Seconds(0.9);
  EXPECT_FLOAT_EQ(health().Hp(), 100);
  Seconds(0.2);
  EXPECT_FLOAT_EQ(health().Hp(), 102.5f);  // not rounded
  engine::Time::timeScale = 0;             // a pause does not stop it
  Seconds(1);
  EXPECT_FLOAT_EQ(health().Hp(), 105);
  engine::Time::timeScale = 1;
  heroPtr->isControl = false;  // ticks without control give nothing but keep going
  // The ticks at 3 and 4 seconds fall in this stretch. Each later step still covers exactly one
  // tick, because the waits leave the clock a tenth of a second past it.
  Seconds(2);
  EXPECT_FLOAT_EQ(health().Hp(), 105);
  heroPtr->isControl = true;
  // A second regeneration property joins the same loop and keeps its interval.
  health().Set_AddHealthLoopTime(5, std::make_shared<Bonus>(1, 0));
  Seconds(1);
  // The two bonuses act as one: 1.5 flat + 0.01 × 200 = 3.5, taking 105 to 108.5.
  EXPECT_FLOAT_EQ(health().Hp(), 108.5f);
  EXPECT_EQ(health().HealthLoop()->Time(), 1);
}

TEST_F(PlayerHealthTest, RegenerationEndsWithItsCharacter) {
  {
    PlayerController gone(tables, 0, 0);
    gone.isControl = true;
    gone.statPlayer()->playerHealth()->Set_AddHealthLoopTime(0.5f, std::make_shared<Bonus>(1, 0));
  }
  Seconds(2);  // the loop finds its unit gone and stops
  // The loop runs on the data manager, not on the hero, so destroying the hero does not end it at
  // once. Two seconds span several of its half-second intervals, enough for it to find out.
  EXPECT_EQ(host->RunningCoroutines(), 0u);
}

}  // namespace
