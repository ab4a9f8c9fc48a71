/*
 * Exercises the pieces that change a damage figure: defence taken off, the counted shot, the two
 * hit combos, the stone that grows stronger as health falls, and the player damage that runs a
 * figure through them in turn. The defence and shot tests build their object directly; the combo
 * tests attach components to a game object and advance frames, because resets are coroutines that
 * wait and then post events. The closing test uses a whole PlayerController and links one modifier
 * after another, so each expected figure builds on the state left by the step before it.
 */
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <memory>
#include <vector>

#include "StatFixture.hpp"
#include "engine/core/Time.hpp"
#include "progression/stat/Bonus.hpp"
#include "progression/stat/ComboAttackHit.hpp"
#include "progression/stat/ComboHit.hpp"
#include "progression/stat/EnemyPhysicalDefense.hpp"
#include "progression/stat/PhilosopherStone.hpp"
#include "progression/stat/PlayerController.hpp"
#include "progression/stat/PlayerHealth.hpp"
#include "progression/stat/PlayerPhysicalDamage.hpp"
#include "progression/stat/StatPlayerController.hpp"
#include "progression/stat/TheLastBullet.hpp"

using namespace Orvant::Stat;

namespace {

TEST(PhysicalDefense, TakesItsValueOffTheIncomingFigureWithNoFloor) {
  struct Case {
    float defence, incoming, expected;
  };
  for (Case c : {Case{15, 10, -5}, Case{15, 15, 0}, Case{0, 10, 10}, Case{4, 30, 26}}) {
    auto d = std::make_shared<EnemyPhysicalDefense>(c.defence, 0);
    EXPECT_FLOAT_EQ(d->GetFinal(c.incoming), c.expected) << c.defence << " vs " << c.incoming;
  }
}

TEST(TheLastBullet, EveryNthCountedShotIsEmpowered) {
  struct Case {
    int bulletGetDamage;
    int counted;           // IncreaseBullet calls before the shot
    float expectedDamage;  // shot of 10 with a final value of 2
    int countAfter;
  };
  // With a threshold of 5, seven counted shots reach it: the shot becomes 10 × 2 = 20 and 7 - 5 =
  // 2 stays counted. Four counted shots leave both the figure and the count alone. Ten give 20 and
  // leave 5, so one GetFinal spends one threshold's worth and the next shot is due as well.
  const Case cases[] = {
      {5, 4, 10, 4},  {5, 5, 20, 0}, {5, 7, 20, 2},
      {5, 10, 20, 5}, {0, 0, 20, 0},  // a count of 0 empowers every shot
  };
  for (const Case& c : cases) {
    auto bullet = std::make_shared<TheLastBullet>();
    EXPECT_FALSE(bullet->Enable());
    bullet->AddBonus(std::make_shared<Bonus>(2, 0));
    bullet->SetBulletGetDamage(c.bulletGetDamage);
    for (int i = 0; i < c.counted; ++i) bullet->IncreaseBullet();
    EXPECT_FLOAT_EQ(bullet->GetFinal(10), c.expectedDamage)
        << c.bulletGetDamage << "/" << c.counted;
    EXPECT_EQ(bullet->CurrentBullet(), c.countAfter) << c.bulletGetDamage << "/" << c.counted;
  }
}

// Records both combo events in one vector, so a test can compare payload, sender and order
// together. The listeners capture this and must not be called once the test object is gone.
class ComboTest : public StatFixture {
 protected:
  void SetUp() override {
    StatFixture::SetUp();
    body = engine::GameObject::Create("hero");
    EventDispatcher::Instance()->RegisterListener(EventID::ComboHit,
                                                  [this](engine::Component* s, const std::any& p) {
                                                    seen.push_back({s, std::any_cast<int>(p)});
                                                  });
    // The offset keeps the two kinds of event apart in the shared vector: a total of 0 is stored
    // as 0, a tier whose integer value is 0 as 1000.
    EventDispatcher::Instance()->RegisterListener(
        EventID::ComboAttackHit, [this](engine::Component* s, const std::any& p) {
          seen.push_back({s, 1000 + static_cast<int>(std::any_cast<ComboAttack>(p))});
        });
  }
  engine::GameObject* body = nullptr;
  std::vector<std::pair<engine::Component*, int>> seen;  // 1000 + tier for ComboAttackHit
};

TEST_F(ComboTest, AttackTiers) {
  auto* combo = body->AddComponent<ComboAttackHit>();
  struct Case {
    int total;
    ComboAttack tier;
  };
  const Case cases[] = {
      {-3, ComboAttack::None},      {1, ComboAttack::None},        {10, ComboAttack::None},
      {11, ComboAttack::Crazy},     {20, ComboAttack::Crazy},      {21, ComboAttack::Burtal},
      {41, ComboAttack::Awesome},   {61, ComboAttack::Savage},     {80, ComboAttack::Savage},
      {81, ComboAttack::SuchSkill}, {100, ComboAttack::SuchSkill}, {101, ComboAttack::SickStyle},
  };
  for (const Case& c : cases) {
    // On this component AddCombo replaces the total instead of adding to it. The cases share one
    // object, and 11 followed by 20 would otherwise come to at least 31, past the Crazy band that
    // ends at 20.
    combo->AddCombo(c.total);
    EXPECT_EQ(combo->comboAttack(), c.tier) << c.total;
  }
  // At 0 or less none qualifies, and the last tier found is kept.
  combo->AddCombo(50);
  // Called for its side effect: the tier for 50, Awesome, has to be worked out before the total
  // drops to 0.
  combo->comboAttack();
  combo->AddCombo(0);
  EXPECT_EQ(combo->comboAttack(), ComboAttack::None);
  EXPECT_EQ(combo->LastComboAttack(), ComboAttack::Awesome);
}

TEST_F(ComboTest, HitComboScalesDamageAndResetsAfterItsWait) {
  auto* combo = body->AddComponent<ComboHit>();
  combo->SetPercent(0.1f);
  EXPECT_TRUE(combo->Enable());
  for (int i = 0; i < 3; ++i) combo->AddCombo();
  // Three hits at 0.1 each: 50 × (1 + 3 × 0.1) = 65.
  EXPECT_FLOAT_EQ(combo->GetFinal(50), 65);
  combo->StartCoroutine(combo->ResetCombo());
  engine::Time::timeScale = 0;  // game time: a pause holds the combo
  Seconds(5);
  EXPECT_EQ(combo->Total(), 3);
  engine::Time::timeScale = 1;
  // The five paused seconds do not count towards the wait, which therefore ends between 2.4 and
  // 2.6 seconds of game time.
  Seconds(2.4);
  EXPECT_EQ(combo->Total(), 3);
  EXPECT_TRUE(seen.empty());
  Seconds(0.2);
  EXPECT_EQ(combo->Total(), 0);
  // The order matters in this comparison: the zeroed total is posted first, then the cleared tier,
  // both with the combo as sender.
  const std::vector<std::pair<engine::Component*, int>> expected = {{combo, 0}, {combo, 1000}};
  EXPECT_EQ(seen, expected);
}

TEST_F(ComboTest, AttackComboResetClearsOnlyTheCurrentTier) {
  auto* combo = body->AddComponent<ComboAttackHit>();
  combo->SetPercent(0.02f);
  combo->AddCombo(25);
  combo->SetComboAttack(ComboAttack::Burtal);
  // The total of 25 at 0.02 a hit adds 0.5, giving 100 × 1.5 = 150.
  EXPECT_FLOAT_EQ(combo->GetFinal(100), 150);
  combo->StartCoroutine(combo->ResetCombo());
  Seconds(0.9);
  EXPECT_EQ(combo->CurrentComboAttack(), ComboAttack::Burtal);
  // This wait ends between 0.9 and 1.1 seconds. Afterwards the total and the last tier still
  // stand, and the only event is the cleared tier.
  Seconds(0.2);
  EXPECT_EQ(combo->CurrentComboAttack(), ComboAttack::None);
  EXPECT_EQ(combo->LastComboAttack(), ComboAttack::Burtal);
  EXPECT_EQ(combo->Total(), 25);
  const std::vector<std::pair<engine::Component*, int>> expected = {{combo, 1000}};
  EXPECT_EQ(seen, expected);
}

TEST_F(ComboTest, AStoppedResetChangesNothing) {
  auto* combo = body->AddComponent<ComboHit>();
  combo->AddCombo();
  combo->StartCoroutine(combo->ResetCombo());
  Seconds(1);
  // Stopped one second in, while the reset is still waiting. The three seconds after it go past
  // the point where the total would have been zeroed.
  combo->StopAllCoroutines();
  Seconds(3);
  EXPECT_EQ(combo->Total(), 1);
  EXPECT_TRUE(seen.empty());
}

class PhilosopherStoneTest : public StatFixture {};

TEST_F(PhilosopherStoneTest, MoreDamageTheMoreHealthIsLost) {
  struct Case {
    float multiplier, step, healthFraction, factor;
  };
  // The factor is 1 + multiplier × (lost fraction / step). At 0.4 health, 0.6 / 0.1 = 6 steps of
  // 0.1 give 1.6; at 0.5 health, 0.5 / 0.25 = 2 steps of 0.2 give 1.4. Steps are not cut to whole
  // numbers: 0.65 / 0.1 = 6.5 gives 1.65.
  const Case cases[] = {
      {0.1f, 0.1f, 0.4f, 1.6f},  {0.1f, 0.1f, 1.0f, 1.0f},
      {0.2f, 0.25f, 0.5f, 1.4f}, {0.1f, 0.1f, 0.341f, 1.65f},  // the health fraction reads 0.35
      {0.1f, 0.0f, 0.4f, 1.0f},                                // no step: the damage is left alone
  };
  for (const Case& c : cases) {
    PlayerController hero(tables, 0, 0);  // 120 max health
    PlayerHealth* health = hero.statPlayer()->playerHealth();
    health->SetHp(120 * c.healthFraction);
    PhilosopherStone stone(&hero);
    stone.AddBonus(std::make_shared<Bonus>(0, c.multiplier));
    stone.SetPercentHpToDamage(c.step);
    float damage = stone.GetFinal(100);
    // Guards the zero-step case, where dividing the lost fraction by the step would give infinity.
    EXPECT_TRUE(std::isfinite(damage));
    EXPECT_NEAR(damage, 100 * c.factor, 1e-3f) << c.multiplier << " step " << c.step;
  }
  PhilosopherStone alone(nullptr);  // no player to read health from
  alone.AddBonus(std::make_shared<Bonus>(0, 0.5f));
  alone.SetPercentHpToDamage(0.1f);
  EXPECT_FLOAT_EQ(alone.GetFinal(100), 100);
}

TEST_F(PhilosopherStoneTest, RebornOnlyOnce) {
  PlayerController hero(tables, 0, 0);
  PlayerHealth* health = hero.statPlayer()->playerHealth();
  health->SetHp(10);
  PhilosopherStone& stone = *hero.statPlayer()->philosopherStone;
  stone.SetPercentRebornHp(40);
  EXPECT_TRUE(stone.Reborn());
  EXPECT_FLOAT_EQ(health->Hp(), 50);
  EXPECT_FALSE(stone.Reborn());
  EXPECT_FLOAT_EQ(health->Hp(), 50);
}

class PlayerDamageTest : public StatFixture {};

TEST_F(PlayerDamageTest, ModifiersApplyComboThenLastBulletThenStone) {
  engine::GameObject* body = engine::GameObject::Create("hero");
  PlayerController hero(tables, 0, 0, body);  // 30 damage, 120 health
  StatPlayerController& stats = *hero.statPlayer();
  PlayerPhysicalDamage& damage = *stats.playerDamage();
  EXPECT_FLOAT_EQ(damage.GetFinal(0), 30);  // nothing linked

  ASSERT_TRUE(stats.comboHit);
  stats.comboHit->SetPercent(0.1f);
  damage.SetComboHit(stats.comboHit.get());
  stats.OnPlayerAttackNormalEnemy();
  stats.OnPlayerAttackNormalEnemy();
  // Two hits at 0.1 each: 30 × 1.2 = 36.
  EXPECT_FLOAT_EQ(damage.GetFinal(0), 36);

  stats.theLastBullet->AddBonus(std::make_shared<Bonus>(2, 0));
  stats.theLastBullet->SetBulletGetDamage(1);
  damage.SetDamageSuper(stats.theLastBullet);
  stats.theLastBullet->IncreaseBullet();
  EXPECT_FLOAT_EQ(damage.GetFinal(0), 72);
  EXPECT_FLOAT_EQ(damage.GetFinal(0), 36);  // the due bullet was spent

  stats.playerHealth()->SetHp(48);  // 40 %
  stats.philosopherStone->AddBonus(std::make_shared<Bonus>(0, 0.1f));
  stats.philosopherStone->SetPercentHpToDamage(0.1f);
  damage.SetPhilosopherStone(stats.philosopherStone);
  stats.theLastBullet->IncreaseBullet();
  // All three apply: 30 × 1.2 × 2 × 1.6 = 115.2. This call also spends the counted bullet, so the
  // doubling is absent from the next figure.
  EXPECT_NEAR(damage.GetFinal(0), 72 * 1.6f, 1e-3f);

  // A combo component that is gone no longer counts.
  engine::DestroyImmediate(stats.comboHit.get());
  EXPECT_NEAR(damage.GetFinal(0), 30 * 1.6f, 1e-3f);
}

}  // namespace
