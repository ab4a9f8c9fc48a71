/*
 * Checks how attributes turn a base value and a list of bonuses into a final value, and how
 * stacking and timed bonuses change that value. The dependant kind gives (base + flat sum) × (1 +
 * multiplier sum), while the independant kind just adds the three numbers. Stacking bonuses grow
 * when a test posts a hit on an enemy, and timed removals fall due as a test lets game time pass.
 * Attributes hold bonuses in a list that may repeat them, and bonuses point back weakly to their
 * parents. The last test drives all of this at random against a simple model of its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "StatFixture.hpp"
#include "engine/core/Time.hpp"
#include "progression/stat/Bonus.hpp"
#include "progression/stat/DependantAttribute.hpp"
#include "progression/stat/IndependantAttribute.hpp"
#include "progression/stat/PlayerHealth.hpp"
#include "progression/stat/StackBonus.hpp"
#include "progression/stat/StackBonusPlayerEnemy.hpp"

using namespace Orvant::Stat;

namespace {

using Bonuses = std::vector<std::pair<float, float>>;

// The dependant kind takes its base in the constructor; the independant one starts without and
// gets it through the setter. Both have it before the first bonus arrives.
std::shared_ptr<Attribute> Make(bool dependant, float base, const Bonuses& bonuses) {
  std::shared_ptr<Attribute> a;
  if (dependant) {
    a = std::make_shared<DependantAttribute>(base, 0);
  } else {
    a = std::make_shared<IndependantAttribute>();
    a->SetBaseValue(base);
  }
  for (auto [flat, mult] : bonuses) a->AddBonus(std::make_shared<Bonus>(flat, mult));
  return a;
}

// The same bonus acts differently by kind: flat 4 and multiplier 0.5 on a dependant base of 0 give
// 4 × 1.5 = 6, while flat 3 and multiplier 0.5 on an independant base of 0 give 3 + 0.5 = 3.5.
TEST(Attribute, FinalValueByKind) {
  struct Case {
    bool dependant;
    float base;
    Bonuses bonuses;
    float expected;
  };
  const Case cases[] = {
      {true, 100, {{10, 0.2f}, {5, 0.1f}}, 149.5f},   // (100 + 15) × 1.3
      {false, 100, {{10, 0.2f}, {5, 0.1f}}, 115.3f},  // 100 + 15 + 0.3
      {true, 50, {}, 50},
      {true, 50, {{0, 1}}, 100},
      {false, 0, {}, 0},
      {false, 0, {{3, 0.5f}}, 3.5f},
      {true, 0, {{4, 0.5f}}, 6},
      {true, 100, {{0, -1}}, 0},  // a multiplier sum of -1 wipes the value out, no more
  };
  for (const Case& c : cases) {
    auto a = Make(c.dependant, c.base, c.bonuses);
    EXPECT_NEAR(a->FinalValue(), c.expected, 1e-4f)
        << (c.dependant ? "dependant" : "independant") << " base " << c.base;
    // The argument is arbitrary: for both kinds GetFinal gives the final value whatever it is
    // passed.
    EXPECT_EQ(a->GetFinal(12345.f), a->FinalValue());
    EXPECT_EQ(a->Enable(), !c.bonuses.empty());
  }
}

TEST(Attribute, IndependantReadsItsBonusSumsAsBaseAndMultiplier) {
  auto a = std::make_shared<IndependantAttribute>();
  a->AddBonus(std::make_shared<Bonus>(3, 0.5f));
  EXPECT_FLOAT_EQ(a->FinalValue(), 3.5f);
  // No base or multiplier was set here: both getters report the sums over the bonuses.
  EXPECT_FLOAT_EQ(a->BaseValue(), 3);
  EXPECT_FLOAT_EQ(a->Multiplier(), 0.5f);
  // The plain sum setter does not recalculate.
  a->SetBonusMultiplier(9);
  EXPECT_FLOAT_EQ(a->FinalValue(), 3.5f);
  a->Calculate();
  EXPECT_FLOAT_EQ(a->FinalValue(), 3.5f);  // the sums come from the bonuses again
}

TEST(Attribute, SettersRecalculate) {
  auto a = Make(true, 100, {{10, 0.2f}, {5, 0.1f}});
  a->SetBaseValue(200);
  // (200 + 15) × 1.3 = 279.5, with no explicit Calculate between the setter and the read.
  EXPECT_FLOAT_EQ(a->FinalValue(), 215 * 1.3f);
  // The attribute's own multiplier is stored but takes no part in the formula.
  a->SetMultiplier(5);
  EXPECT_FLOAT_EQ(a->FinalValue(), 215 * 1.3f);
  EXPECT_FLOAT_EQ(a->Multiplier(), 5);
}

TEST(Attribute, DuplicatesCountTwiceAndOneRemovalTakesOne) {
  auto a = std::make_shared<DependantAttribute>(10, 0);
  auto b = std::make_shared<Bonus>(5, 0);
  a->AddBonus(b);
  a->AddBonus(b);
  EXPECT_FLOAT_EQ(a->FinalValue(), 20);
  // Each AddBonus records a parent entry, so adding the same bonus twice to one attribute leaves
  // two.
  EXPECT_EQ(b->Parents().size(), 2u);
  EXPECT_TRUE(a->RemoveBonus(b));
  EXPECT_FLOAT_EQ(a->FinalValue(), 15);
  EXPECT_TRUE(a->IsContain(b));
  EXPECT_TRUE(a->RemoveBonus(b));
  EXPECT_FALSE(a->IsContain(b));
  EXPECT_FLOAT_EQ(a->FinalValue(), 10);
  // Absent: nothing changes, and the enable flag never drops back.
  EXPECT_FALSE(a->RemoveBonus(b));
  EXPECT_TRUE(a->Enable());
  EXPECT_EQ(b->Parents().size(), 2u);  // removal leaves the bonus's parents as they were
}

TEST(Attribute, RemovingAnAbsentBonusDoesNotRecalculate) {
  auto a = std::make_shared<IndependantAttribute>();
  a->AddBonus(std::make_shared<Bonus>(2, 0));
  a->SetBonusMultiplier(40);  // stale on purpose: a recalculation would drop it
  // The attribute's one bonus has multiplier 0, so a recalculation would turn the 40 into 0.
  EXPECT_FALSE(a->RemoveBonus(std::make_shared<Bonus>(1, 0)));
  EXPECT_EQ(a->BonusMultiplier(), 40);
}

TEST(Attribute, OneBonusServesSeveralAttributes) {
  auto b = std::make_shared<StackBonus>(5, 1, 0);
  auto x = std::make_shared<DependantAttribute>(10, 0);
  auto y = std::make_shared<DependantAttribute>(20, 0);
  x->AddBonus(b);
  y->AddBonus(b);
  ASSERT_EQ(b->Parents().size(), 2u);
  EXPECT_EQ(b->Parents()[0].lock(), x);
  EXPECT_EQ(b->Parents()[1].lock(), y);
  // Takes the raw pointer and drops x's entry alone, so y moves up to the first place.
  b->RemoveParent(x.get());
  ASSERT_EQ(b->Parents().size(), 1u);
  EXPECT_EQ(b->Parents()[0].lock(), y);
}

TEST(StackBonus, PlainStackOnlyTellsItsCallback) {
  auto b = std::make_shared<StackBonus>(3, 2, 0.05f);
  int told = 0;
  b->OnIncreaseStack = [&told] { ++told; };
  b->IncreaseStack();
  b->ResetStack();
  // One call, not two: ResetStack doesn't go through the callback.
  EXPECT_EQ(told, 1);
  EXPECT_EQ(b->CurrentStack(), 0);
  EXPECT_EQ(b->BaseValue(), 0);
  b->OnIncreaseStack = nullptr;
  b->IncreaseStack();  // no callback: nothing happens
}

class StackBonusPlayerEnemyTest : public StatFixture {};

TEST_F(StackBonusPlayerEnemyTest, GrowsWithEachHitUpToItsMaximum) {
  auto b = std::make_shared<StackBonusPlayerEnemy>(3, 2, 0.05f);
  auto a = std::make_shared<DependantAttribute>(100, 0);
  a->AddBonus(b);
  struct Step {
    int stack;
    float flat, mult, finalValue;
  };
  // Each row is checked before the hit that leads to the next, so the first shows the bonus before
  // any hit. After two hits the flat part is 2 × 2 = 4 and the multiplier 2 × 0.05 = 0.1, giving
  // 104 × 1.1 = 114.4. The last two rows are equal because the fourth hit comes at the maximum of
  // 3.
  const Step steps[] = {{0, 0, 0, 100},
                        {1, 2, 0.05f, 102 * 1.05f},
                        {2, 4, 0.1f, 104 * 1.1f},
                        {3, 6, 0.15f, 106 * 1.15f},
                        {3, 6, 0.15f, 106 * 1.15f}};
  for (const Step& s : steps) {
    EXPECT_EQ(b->CurrentStack(), s.stack);
    EXPECT_NEAR(b->BaseValue(), s.flat, 1e-5f) << s.stack;
    EXPECT_NEAR(b->Multiplier(), s.mult, 1e-5f) << s.stack;
    EXPECT_NEAR(a->FinalValue(), s.finalValue, 1e-3f) << s.stack;
    PostHitOnEnemy();
  }
}

// A single stack slipping in would show clearly: (100 + 10) × (1 + 1) = 220 instead of 100.
TEST_F(StackBonusPlayerEnemyTest, MaximumZeroNeverContributes) {
  auto b = std::make_shared<StackBonusPlayerEnemy>(0, 10, 1);
  auto a = std::make_shared<DependantAttribute>(100, 0);
  a->AddBonus(b);
  for (int i = 0; i < 5; ++i) PostHitOnEnemy();
  EXPECT_EQ(b->CurrentStack(), 0);
  EXPECT_FLOAT_EQ(a->FinalValue(), 100);
}

TEST_F(StackBonusPlayerEnemyTest, ARemovedBonusStillRecalculatesItsFormerParent) {
  auto b = std::make_shared<StackBonusPlayerEnemy>(5, 10, 0);
  auto a = std::make_shared<IndependantAttribute>();
  a->AddBonus(b);
  // Removal takes the bonus off the attribute's list but leaves the attribute among the bonus's
  // parents, so the next hit still reaches it and rebuilds its sums from an empty list.
  a->RemoveBonus(b);
  a->SetBonusMultiplier(7);  // only a recalculation clears this
  PostHitOnEnemy();
  EXPECT_FALSE(a->IsContain(b));
  EXPECT_EQ(b->CurrentStack(), 1);
  EXPECT_EQ(a->BonusMultiplier(), 0);
  EXPECT_FLOAT_EQ(a->FinalValue(), 0);
}

TEST_F(StackBonusPlayerEnemyTest, AGoneBonusOrAttributeIsLeftAlone) {
  auto a = std::make_shared<DependantAttribute>(1, 0);
  {
    auto b = std::make_shared<StackBonusPlayerEnemy>(5, 1, 0);
    a->AddBonus(b);
    a->RemoveBonus(b);
  }
  // After the removal the block's pointer was the last owner, so the bonus is destroyed at the
  // closing brace. Its listener must go with it, or a later hit would call into a dead object.
  EXPECT_EQ(EventDispatcher::Instance()->ListenerCount(EventID::PlayerAttackNormalEnemy), 0u);
  auto b = std::make_shared<StackBonusPlayerEnemy>(5, 1, 0);
  {
    // The bonus outlives this attribute and keeps only a weak entry for it, which no longer locks
    // when the hit comes.
    auto gone = std::make_shared<DependantAttribute>(1, 0);
    gone->AddBonus(b);
  }
  PostHitOnEnemy();  // its only parent is gone: nothing to recalculate, nothing to crash
  EXPECT_EQ(b->CurrentStack(), 1);
}

class DelayedRemovalTest : public StatFixture {};

TEST_F(DelayedRemovalTest, ATimeLimitedBonusLeavesTheValueWhereItWas) {
  auto a = std::make_shared<DependantAttribute>(100, 0);
  a->AddBonus(std::make_shared<Bonus>(20, 0.1f));
  const float before = a->FinalValue();
  auto timed = std::make_shared<Bonus>(10, 0.5f);
  a->AddBonus(timed);
  // StartTimer only schedules the removal; the bonus was added by the line before. Until it is due
  // the value is (100 + 20 + 10) × (1 + 0.1 + 0.5) = 208.
  timed->StartTimer(*a, 2);
  EXPECT_NEAR(a->FinalValue(), 130 * 1.6f, 1e-3f);
  Seconds(1.9);
  EXPECT_TRUE(a->IsContain(timed));
  Seconds(0.2);
  EXPECT_FALSE(a->IsContain(timed));
  // Compared exactly: with the timed bonus gone, the value comes from the same base and the same
  // single bonus as before.
  EXPECT_EQ(a->FinalValue(), before);
}

TEST_F(DelayedRemovalTest, ZeroOrNegativeTimeRemovesAtOnce) {
  for (float time : {0.0f, -1.0f}) {
    auto a = std::make_shared<DependantAttribute>(50, 0);
    auto b = std::make_shared<Bonus>(0, 1);
    a->AddBonus(b);
    a->DelayRemoveBonus(time, b);
    // No time passes between the request and this check, so the removal has to happen inside
    // DelayRemoveBonus.
    EXPECT_FALSE(a->IsContain(b)) << time;
    EXPECT_FLOAT_EQ(a->FinalValue(), 50) << time;
  }
}

TEST_F(DelayedRemovalTest, TheWaitIsInGameTimeSoAPauseHoldsTheBonus) {
  auto a = std::make_shared<DependantAttribute>(50, 0);
  auto b = std::make_shared<Bonus>(50, 0);
  a->AddBonus(b);
  a->DelayRemoveBonus(1, b);
  engine::Time::timeScale = 0;
  // Three seconds of frames against a one second wait: a wait in real time would have ended here
  // and left 50.
  Seconds(3);
  EXPECT_FLOAT_EQ(a->FinalValue(), 100);
  engine::Time::timeScale = 1;
  Seconds(1.1);
  EXPECT_FLOAT_EQ(a->FinalValue(), 50);
}

TEST_F(DelayedRemovalTest, ARemovalDueAfterTheBonusLeftTakesOnlyOneOccurrence) {
  auto a = std::make_shared<DependantAttribute>(10, 0);
  auto b = std::make_shared<Bonus>(1, 0);
  a->AddBonus(b);
  a->AddBonus(b);
  a->DelayRemoveBonus(0.5f, b);
  a->DelayRemoveBonus(0.5f, b);
  // Each request stands alone and takes one occurrence when due: 12 falls to 11, then to 10, and
  // the third finds the list empty.
  a->DelayRemoveBonus(0.5f, b);  // one more than there are: runs and changes nothing
  Seconds(0.6);
  EXPECT_FALSE(a->IsContain(b));
  EXPECT_FLOAT_EQ(a->FinalValue(), 10);
}

TEST_F(DelayedRemovalTest, NothingRunsOnceTheAttributeOrTheHostIsGone) {
  auto kept = std::make_shared<DependantAttribute>(10, 0);
  auto b = std::make_shared<Bonus>(1, 0);
  kept->AddBonus(b);
  {
    auto gone = std::make_shared<DependantAttribute>(10, 0);
    gone->AddBonus(b);
    // The waiting removal must not keep the attribute alive, nor take the bonus from its other
    // parent when it falls due.
    gone->DelayRemoveBonus(0.2f, b);
  }
  Seconds(0.5);  // the removal finds its attribute gone
  EXPECT_TRUE(kept->IsContain(b));

  kept->DelayRemoveBonus(0.2f, b);
  // Timed removals wait on the host, so destroying it drops the one just requested and the bonus
  // stays past its 0.2 seconds.
  engine::DestroyImmediate(host->gameObject());
  Seconds(0.5);
  EXPECT_TRUE(kept->IsContain(b));
  // While the game closes there is no host: a timed removal is dropped.
  kept->DelayRemoveBonus(0.2f, b);
  Seconds(0.5);
  EXPECT_TRUE(kept->IsContain(b));
}

// Random sequences of every change the model offers; after each one the final value must
// equal a recalculation from scratch over a separately kept list.
class AttributeFuzzTest : public StatFixture {};

TEST_F(AttributeFuzzTest, FinalValueAlwaysEqualsARecalculationFromScratch) {
  // The test's own record of a pool bonus: the numbers it was made with and the stack it should
  // have reached.
  struct Model {
    std::shared_ptr<Bonus> bonus;
    float flat, mult;
    int maxStack = -1;  // -1: a plain bonus
    int stack = 0;
  };
  // The seeds are fixed, so a failing seed and step can be run again with the same standard
  // library.
  for (unsigned seed = 1; seed <= 40; ++seed) {
    std::mt19937 rng(seed);
    auto uniform = [&rng](float lo, float hi) {
      return std::uniform_real_distribution<float>(lo, hi)(rng);
    };
    // An index from 0 to n - 1. The distribution includes both ends, and n must be at least 1,
    // since 0 - 1 would wrap round.
    auto pick = [&rng](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };

    std::vector<Model> pool;
    for (int i = 0; i < 6; ++i) {
      float flat = uniform(-20, 50), mult = uniform(-0.3f, 0.8f);
      pool.push_back({std::make_shared<Bonus>(flat, mult), flat, mult});
    }
    for (int i = 0; i < 3; ++i) {
      // The maximum runs from 0 to 4. Zero is a real case, a bonus that never stacks, which is why
      // the model marks plain bonuses with -1.
      int max = static_cast<int>(pick(5));
      float flat = uniform(0, 10), mult = uniform(0, 0.2f);
      pool.push_back({std::make_shared<StackBonusPlayerEnemy>(max, flat, mult), flat, mult, max});
    }
    // Independant, dependant, and the player's health (a dependant formula that also moves
    // the current health).
    const int kind = static_cast<int>(seed % 3);
    // Seed 1 gives the dependant kind, seed 2 the player's health and seed 3 the independant kind,
    // and so on in turn. The first two start from base 100, the last from 0.
    const bool dependant = kind != 0;
    std::shared_ptr<Attribute> a;
    if (kind == 0) a = std::make_shared<IndependantAttribute>();
    if (kind == 1) a = std::make_shared<DependantAttribute>(100, 0);
    if (kind == 2) a = std::make_shared<PlayerHealth>(nullptr, 100, 0);
    float base = dependant ? 100 : 0;
    std::vector<size_t> list;     // indices into the pool, in the attribute's order
    std::vector<size_t> pending;  // delayed removals not yet due

    // Mirrors RemoveBonus: drops the earliest occurrence and does nothing when there is none. It
    // returns straight after the erase, which invalidates the iterator.
    auto removeFirst = [&list](size_t index) {
      for (auto it = list.begin(); it != list.end(); ++it)
        if (*it == index) {
          list.erase(it);
          return;
        }
    };
    // Rebuilds the value from the list alone, carrying nothing over between steps. A stacking
    // bonus counts once per stack: flat 2 and multiplier 0.05 at stack 3 add 6 and 0.15, and at
    // stack 0 nothing.
    auto expected = [&] {
      float flat = 0, mult = 0;
      for (size_t i : list) {
        const Model& m = pool[i];
        float times = m.maxStack < 0 ? 1.0f : static_cast<float>(m.stack);
        flat += m.flat * times;
        mult += m.mult * times;
      }
      return dependant ? (base + flat) * (1 + mult) : base + flat + mult;
    };

    for (int step = 0; step < 150; ++step) {
      const size_t which = pick(pool.size());
      // Adding has two of the seven outcomes, so the list tends to hold something for the removals
      // to take.
      switch (pick(7)) {
        case 0:
        case 1:
          a->AddBonus(pool[which].bonus);
          list.push_back(which);
          break;
        case 2:
          a->RemoveBonus(pool[which].bonus);
          removeFirst(which);
          break;
        case 3:
          base = uniform(-50, 300);
          a->SetBaseValue(base);
          break;
        case 4:
          PostHitOnEnemy();
          // A hit raises every stacking bonus in the pool, whether or not it is on the attribute's
          // list, so one added later arrives with the stacks it already has.
          for (Model& m : pool)
            if (m.maxStack >= 0 && m.stack < m.maxStack) ++m.stack;
          break;
        case 5:
          // A zero delay removes at once, so the model follows immediately. A timed one changes
          // nothing yet and is noted in pending until time moves on.
          if (pick(2) == 0) {
            a->DelayRemoveBonus(0, pool[which].bonus);
            removeFirst(which);
          } else {
            a->DelayRemoveBonus(0.25f, pool[which].bonus);
            pending.push_back(which);
          }
          break;
        case 6:
          // Every timed removal made so far falls due, in the order they were made.
          Seconds(0.3);
          // A bonus may have left the list, or been added again, since its removal was requested.
          // Replaying the requests in order against the present list covers both.
          for (size_t i : pending) removeFirst(i);
          pending.clear();
          break;
      }
      // Checked after every step, even one that should change nothing. The comparison allows only
      // a few units in the last place, so the model adds its floats in the attribute's own order.
      ASSERT_FLOAT_EQ(a->FinalValue(), expected()) << "seed " << seed << " step " << step;
      // The final value may be negative here, for instance -50 with base -50 and no bonuses, yet
      // the current health must stay finite and not fall below zero.
      if (kind == 2) {
        float hp = static_cast<PlayerHealth&>(*a).Hp();
        ASSERT_TRUE(std::isfinite(hp) && hp >= 0) << "seed " << seed << " step " << step;
      }
    }
  }
}

}  // namespace
