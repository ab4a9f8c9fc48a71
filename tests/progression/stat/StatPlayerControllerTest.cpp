/*
 * Follows accessory data from CSV text into a hero's figures: the fixture loads a small property
 * table, gives each property its own accessory, and LoadAccessory turns a list of them into
 * bonuses, healing units, combos and the other special effects. Tests then read the totals,
 * trigger hits or time, or check the log after bad data. GetFigures is checked as a second route
 * to the numbers, first with the small tables and then with the shipped ones, where it has to
 * match a fully built controller. One test also covers the pictures hung on the hero's object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../../gamedata/ShippedDataCopy.hpp"
#include "HeapCount.hpp"
#include "StatFixture.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Transform.hpp"
#include "gamedata/GameDataLoader.hpp"
#include "gamedata/ObjectDataManager.hpp"
#include "progression/stat/AddHealthLoopTime.hpp"
#include "progression/stat/ComboHit.hpp"
#include "progression/stat/HealthUnit.hpp"
#include "progression/stat/PhilosopherStone.hpp"
#include "progression/stat/PhysicalDefense.hpp"
#include "progression/stat/PlayerController.hpp"
#include "progression/stat/PlayerHealth.hpp"
#include "progression/stat/PlayerPhysicalDamage.hpp"
#include "progression/stat/StatPlayerController.hpp"
#include "progression/stat/TheLastBullet.hpp"

using namespace Orvant::Stat;

namespace {

// Accessory n carries property n (and accessory 50 carries a property that does not exist).
const char* kProperties =
    "id,isNormal,customIsNormal,localize,valueBasic,valueCustom,valueIncreaseDetail,statType,"
    "applyToUnit,applyToHero\n"
    "0,true,false,,25,0,,PhysicalDamage,PLAYER,-1\n"
    "1,false,false,,0.25,0,,PhysicalDamage,PLAYER,-1\n"
    "2,true,false,,40,0,1:10~2:10,Health,ALL,-1\n"
    "3,true,false,,100,0,,Health,BOSS,-1\n"
    "4,true,false,,100,0,,Health,None,-1\n"
    "5,true,false,,7,0,,PhysicalDamage,ENEMIES,3\n"
    "6,false,false,,0.1,0,,AddHealthAttack,PLAYER,-1\n"
    "7,false,false,,0.2,0,,AddHealthAttack,PLAYER,-1\n"
    "8,false,false,,0.1,0.1,,PhilosopherStone,PLAYER,-1\n"
    "9,false,false,,30,0,,RebornPhilosopherStone,PLAYER,-1\n"
    "10,true,false,,2,4.5,,TheLastBullet,PLAYER,-1\n"
    "11,false,false,,0.05,0,,ComboHit,PLAYER,-1\n"
    "12,true,false,,0.05,0,,ComboHit,PLAYER,-1\n"
    "13,true,false,,2,2.5,,PhysicalDamageStackPlayerEnemy,PLAYER,-1\n"
    "14,true,false,,5,0,,PhysicalDefense,ENEMIES,-1\n"
    "15,true,false,,3,2,,AddHealthLoopTime,PLAYER,-1\n"
    "16,true,false,,3,0,,CritRate,PLAYER,-1\n";

// Adds the property and accessory tables to the base fixture. Both are parsed from text by the
// reading functions themselves, so a test can rely on ids, targets and level increases having gone
// through real loading.
class StatPlayerControllerTest : public StatFixture {
 protected:
  void SetUp() override {
    StatFixture::SetUp();
    ASSERT_TRUE(tables.accessoriesData.ReadDataProperties(kProperties).ok());
    std::string accessories =
        "id,name,spineBoneName,rarity,listIdsProperty,heroIdRequired,levelRequired\n";
    // The bound has to match the last id in kProperties: a new property row stays unreachable
    // until the loop makes an accessory for it.
    for (int i = 0; i <= 16; ++i)
      accessories += std::to_string(i) + ",acc" + std::to_string(i) + ",hand,0," +
                     std::to_string(i) + ",-1,0\n";
    accessories += "50,broken,hand,0,99,-1,0\n";
    ASSERT_TRUE(tables.accessoriesData.ReadDataAccessories(accessories).ok());
  }

  // Hero `heroId` at level 0 with the accessories applied; null when applying failed.
  std::unique_ptr<PlayerController> Wearing(int heroId, std::vector<int> list,
                                            engine::GameObject* body = nullptr) {
    // The list holds pairs of accessory id and level. The hero is returned whether or not loading
    // succeeds, with the result kept in loaded, so a test can still read the figures of a hero
    // whose list was refused halfway.
    auto hero = std::make_unique<PlayerController>(tables, heroId, 0, body);
    loaded = hero->statPlayer()->LoadAccessory(list);
    return hero;
  }
  static float Damage(const PlayerController& h) {
    return h.statPlayer()->physicalDamage->FinalValue();
  }
  static float MaxHp(const PlayerController& h) { return h.statPlayer()->health->FinalValue(); }

  bool loaded = false;
};

TEST_F(StatPlayerControllerTest, AttributesComeFromTheHeroLevelRecord) {
  // The last argument is the level: record 1 of hero 0 holds 150 health and 40 damage.
  PlayerController hero(tables, 0, 1);
  EXPECT_FLOAT_EQ(MaxHp(hero), 150);
  EXPECT_FLOAT_EQ(hero.statPlayer()->playerHealth()->Hp(), 150);  // starts full
  EXPECT_FLOAT_EQ(Damage(hero), 40);
  EXPECT_FLOAT_EQ(hero.statPlayer()->physicalDefense->FinalValue(), 0);
  EXPECT_FALSE(hero.statPlayer()->comboHit);  // no object, no combo components
  ASSERT_TRUE(hero.statPlayer()->philosopherStone);
  ASSERT_TRUE(hero.statPlayer()->theLastBullet);
}

TEST_F(StatPlayerControllerTest, PropertiesByValueTargetAndHero) {
  struct Case {
    int heroId;
    std::vector<int> list;
    float damage, maxHp;
  };
  // A property row marked normal adds a flat amount, the other kind adds to a multiplier, and flat
  // amounts go in first. Level 0 already includes the first increase: 40 + 10 = 50 makes 170
  // health, and level 1 adds the second for 180. A list with an odd length loads without error.
  const Case cases[] = {
      {0, {0, 0}, 55, 120},            // 25 flat
      {0, {1, 0}, 37.5f, 120},         // 25 % through the multiplier
      {0, {0, 0, 1, 0}, 68.75f, 120},  // (30 + 25) × 1.25
      {0, {2, 1, 9}, 30, 180},         // level 1 of 40 +10 +10 is 60; the lone 9 is ignored
      {0, {2, 0}, 30, 170},
      {0, {3, 0, 4, 0}, 30, 120},  // BOSS and None reach nobody here
      {0, {5, 0}, 30, 120},        // hero 3 only
      {3, {5, 0}, 57, 200},
      {0, {16, 0}, 30, 120},  // a type with no effect
      {0, {13, 0}, 30, 120},  // a stack bonus contributes only once grown
  };
  for (const Case& c : cases) {
    auto hero = Wearing(c.heroId, c.list);
    EXPECT_TRUE(loaded);
    EXPECT_FLOAT_EQ(Damage(*hero), c.damage) << "hero " << c.heroId << " list " << c.list.size();
    EXPECT_FLOAT_EQ(MaxHp(*hero), c.maxHp) << "hero " << c.heroId << " list " << c.list.size();
  }
}

TEST_F(StatPlayerControllerTest, ALaterHealthUnitOfTheSameKindReplacesTheEarlier) {
  auto hero = Wearing(0, {6, 0, 7, 0});
  // A reference to the pointer held by the hero's health, so the hero has to stay alive while it
  // is read.
  const auto& unit = hero->statPlayer()->playerHealth()->ValueWhenAttack();
  ASSERT_TRUE(unit);
  EXPECT_FLOAT_EQ(unit->GetFinal(120), 24);  // 0.2 × 120, the first unit's 0.1 is gone
}

TEST_F(StatPlayerControllerTest, SpecialEffectsAreLinkedIntoTheDamage) {
  engine::GameObject* body = engine::GameObject::Create("hero");
  // Four properties feed three effects. Row 8 gives the stone its multiplier and step, both 0.1;
  // row 9 gives it a rebirth of 30; row 10 gives the bullet its factor 2 and its threshold; row 11
  // gives the combo 0.05 a hit. The body is needed because combos are components on it.
  auto hero = Wearing(0, {8, 0, 9, 0, 10, 0, 11, 0}, body);
  StatPlayerController& stats = *hero->statPlayer();
  EXPECT_EQ(stats.theLastBullet->BulletGetDamage(), 4);  // 4.5 rounds to the even 4
  ASSERT_TRUE(stats.comboHit);
  EXPECT_FLOAT_EQ(stats.comboHit->Percent(), 0.05f);
  stats.playerHealth()->SetHp(48);  // 40 %: the stone gives 1.6×
  // No hits or bullets are counted yet, so the stone acts alone: 30 × 1.6 = 48.
  EXPECT_NEAR(stats.playerDamage()->GetFinal(0), 30 * 1.6f, 1e-3f);
  for (int i = 0; i < 4; ++i) stats.OnPlayerAttackNormalEnemy();      // combo 1.2×
  for (int i = 0; i < 4; ++i) stats.theLastBullet->IncreaseBullet();  // due: × 2
  // Four hits at 0.05 make 1.2 and four counted bullets meet the threshold of 4, so the figure is
  // 30 × 1.2 × 2 × 1.6 = 115.2.
  EXPECT_NEAR(stats.playerDamage()->GetFinal(0), 30 * 1.2f * 2 * 1.6f, 1e-3f);
  // The rebirth restores its amount once.
  EXPECT_TRUE(stats.philosopherStone->Reborn());
  // 48 + 30 from property 9.
  EXPECT_FLOAT_EQ(stats.playerHealth()->Hp(), 78);
}

TEST_F(StatPlayerControllerTest, AFlatComboPropertySetsAZeroStep) {
  engine::GameObject* body = engine::GameObject::Create("hero");
  auto hero = Wearing(0, {12, 0}, body);
  StatPlayerController& stats = *hero->statPlayer();
  EXPECT_TRUE(stats.comboHit->Enable());
  // Accessory 12 has the same 0.05 as accessory 11 but is a flat row, and the step does not take
  // flat amounts. The combo is switched on all the same, and a hit then multiplies by 1, leaving
  // 30.
  EXPECT_EQ(stats.comboHit->Percent(), 0);
  stats.OnPlayerAttackNormalEnemy();
  EXPECT_FLOAT_EQ(stats.playerDamage()->GetFinal(0), 30);
}

TEST_F(StatPlayerControllerTest, StackBonusesGrowWithHitsOnEnemies) {
  auto hero = Wearing(0, {13, 0});
  // The hits arrive through the event dispatcher, which the stack bonus listens to. Five are
  // posted to go past the cap: 30 + 2 × 2 = 34, where five full stacks would give 40.
  for (int i = 0; i < 5; ++i) PostHitOnEnemy();
  EXPECT_FLOAT_EQ(Damage(*hero), 34);  // 2 per stack, at most 2 stacks (2.5 rounds to 2)
}

TEST_F(StatPlayerControllerTest, RegenerationPropertyStartsTheLoop) {
  auto hero = Wearing(0, {15, 0});
  // Ticks add nothing to a hero who is not under control, so this has to be set before time
  // passes.
  hero->isControl = true;
  PlayerHealth& health = *hero->statPlayer()->playerHealth();
  ASSERT_TRUE(health.HealthLoop());
  EXPECT_EQ(health.HealthLoop()->Time(), 2);
  // Starts below the maximum of 120 so that the clamp cannot hide the 3 added by the tick.
  health.SetHp(100);
  Seconds(2.1);
  EXPECT_FLOAT_EQ(health.Hp(), 103);
}

TEST_F(StatPlayerControllerTest, DataErrorsStopApplyingAndAreLogged) {
  struct Case {
    std::vector<int> list;
    const char* says;
  };
  // Each faulty pair is followed by accessory 0 at level 0, which is valid and would raise the
  // damage to 55 if loading went on. Accessory 2 lists two increases, so its levels are 0 and 1,
  // and both 2 and -1 are refused.
  const Case cases[] = {
      {{77, 0, 0, 0}, "accessory 77"},
      {{50, 0, 0, 0}, "property 99"},
      {{2, 2, 0, 0}, "level 2"},
      {{2, -1, 0, 0}, "level -1"},
  };
  for (const Case& c : cases) {
    // Emptied for each case, since the count below expects exactly one message from this list.
    errors.clear();
    auto hero = Wearing(0, c.list);
    EXPECT_FALSE(loaded) << c.says;
    EXPECT_FLOAT_EQ(Damage(*hero), 30) << c.says;  // the accessory after it was not applied
    ASSERT_EQ(errors.size(), 1u) << c.says;
    EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
  }
}

TEST_F(StatPlayerControllerTest, FiguresForTheHeroScreen) {
  struct Case {
    int heroId, level, bowId, bowLevel;
    std::vector<int> accessories;
    HeroStatFigures expected;
  };
  // The last case combines three accessories: 30 × 1.25 = 37.5 is cut to 37, property 14 gives 5
  // defence, and 120 + 60 makes 180 health. The arrow adds the bow's 7 to reach 44. Property 14 is
  // marked ENEMIES and still counts for the hero who wears it.
  const Case cases[] = {
      {0, 0, 0, 0, {}, {120, 30, 0, 7, 37, 12}},
      {0, 1, 0, 0, {}, {150, 40, 0, 7, 47, 12}},
      {0, 9, 0, 0, {}, {120, 30, 0, 7, 37, 12}},  // past the table: the level-0 record
      {3, 0, 0, 0, {}, {200, 50, 0, 7, 57, 12}},
      {0, 0, 0, 0, {1, 0, 14, 0, 2, 1}, {180, 37, 5, 7, 44, 12}},  // 37.5 shows as 37
  };
  for (const Case& c : cases) {
    HeroStatFigures f = StatPlayerController::GetFigures(tables, c.heroId, c.level, c.bowId,
                                                         c.bowLevel, c.accessories);
    EXPECT_EQ(f.maxHp, c.expected.maxHp) << c.heroId << "/" << c.level;
    EXPECT_EQ(f.damage, c.expected.damage) << c.heroId << "/" << c.level;
    EXPECT_EQ(f.defense, c.expected.defense) << c.heroId << "/" << c.level;
    EXPECT_EQ(f.bowDamage, c.expected.bowDamage) << c.heroId << "/" << c.level;
    EXPECT_EQ(f.arrowDamage, c.expected.arrowDamage) << c.heroId << "/" << c.level;
    EXPECT_EQ(f.arrowNumber, c.expected.arrowNumber) << c.heroId << "/" << c.level;
  }
}

TEST_F(StatPlayerControllerTest, AccessoriesShowOnTheHeroWhenTheyHaveAPicture) {
  engine::GameObject::Create("tables")->AddComponent<ObjectDataManager>();
  // The builders are empty because the test looks only at whether an object appears, under which
  // parent and at what scale.
  engine::Resources::Register("Accessory/acc0", [](engine::GameObject&) {});
  engine::Resources::Register("Accessory/Special/Philosopher Stone", [](engine::GameObject&) {});
  engine::GameObject* body = engine::GameObject::Create("hero");
  engine::GameObject* heart = engine::GameObject::Create("heart");
  heart->transform()->SetParent(body->transform());
  // Set away from 1 on purpose: a picture attached with its world size preserved would get a local
  // scale of 0.5, and the check below asks for 1.
  heart->transform()->SetLocalScale({2, 2, 1});

  // acc1 has no picture: only the picture is skipped.
  PlayerController hero(tables, 0, 0, body, nullptr, heart->transform());
  EXPECT_TRUE(hero.statPlayer()->LoadAccessory(std::vector<int>{0, 0, 1, 0}));
  // Both bonuses count, (30 + 25) × 1.25, although only one accessory has a picture.
  EXPECT_FLOAT_EQ(Damage(hero), 68.75f);
  ASSERT_EQ(heart->transform()->childCount(), 1);
  engine::Transform* shown = heart->transform()->GetChild(0);
  EXPECT_EQ(shown->localScale().x, 1);
  EXPECT_EQ(shown->localPosition().x, 0);

  // The stone's rebirth shows its effect on the hero, shrunk to nothing to start with.
  hero.statPlayer()->philosopherStone->Reborn();
  // The heart is child 0 of the body, so the new effect is child 1.
  ASSERT_EQ(body->transform()->childCount(), 2);
  EXPECT_EQ(body->transform()->GetChild(1)->localScale().x, 0);

  // A hero without an object only computes figures: nothing is shown anywhere.
  PlayerController figuresOnly(tables, 0, 0);
  figuresOnly.statPlayer()->LoadAccessory(std::vector<int>{0, 0});
  figuresOnly.statPlayer()->philosopherStone->Reborn();
  EXPECT_EQ(heart->transform()->childCount(), 1);
  // Registration goes through static calls and is not tied to this fixture, so the names are taken
  // out again for the tests that follow.
  engine::Resources::Unregister("Accessory/acc0");
  engine::Resources::Unregister("Accessory/Special/Philosopher Stone");
}

// The battle reads its hero's figures through the controller: with the shipped tables they
// must be the level records' figures truncated, for every hero, level and bow, the same as a
// controller built in full gives, and asking for them (a hero coming out, the bot's plans)
// takes nothing from the heap.
TEST(StatPlayerControllerShipped, FiguresAreTheLevelRecordsTruncated) {
  GameTables shipped;
  ASSERT_TRUE(GameDataLoader::LoadAll(kShippedData, shipped).ok());
  // With an empty hero list the loops below would run zero times and the test would pass without
  // checking anything.
  ASSERT_FALSE(shipped.heroCollection._listHero.empty());
  for (int hero = 0; hero < static_cast<int>(shipped.heroCollection._listHero.size()); ++hero) {
    const auto& levels = shipped.heroCollection._listHero[hero].ListDataLevel();
    for (int level = 0; level < static_cast<int>(levels.size()); ++level) {
      HeroStatFigures f;
      {
        // The counter lives in its own scope, so its object covers the GetFigures call and not the
        // controller built further down, while f is declared outside to keep the result.
        HeapCount heap;
        f = StatPlayerController::GetFigures(shipped, hero, level, 0, 0);
        EXPECT_EQ(heap.count(), 0) << hero << "/" << level;
      }
      // The cast drops the fraction and does not round: an attack of 37.9 would have to show as
      // 37.
      EXPECT_EQ(f.damage, static_cast<int>(levels[level].Attack)) << hero << "/" << level;
      EXPECT_EQ(f.maxHp, static_cast<int>(levels[level].HpMax)) << hero << "/" << level;
      // The second route: a complete controller without accessories must report the same three
      // figures as the shortcut.
      PlayerController built(shipped, hero, level);
      HeroStatFigures full = built.statPlayer()->Figures(0, 0);
      EXPECT_EQ(f.maxHp, full.maxHp) << hero << "/" << level;
      EXPECT_EQ(f.damage, full.damage) << hero << "/" << level;
      EXPECT_EQ(f.defense, full.defense) << hero << "/" << level;
    }
  }
  for (int bow = 0; bow < static_cast<int>(shipped.bowCollection._bowList.size()); ++bow) {
    const auto& levels = shipped.bowCollection._bowList[bow].ListDataLevel();
    for (int level = 0; level < static_cast<int>(levels.size()); ++level) {
      // Hero 0 at level 0 stays fixed while the bow varies, so differences between rounds come
      // from the bow record alone.
      HeroStatFigures f = StatPlayerController::GetFigures(shipped, 0, 0, bow, level);
      EXPECT_EQ(f.bowDamage, levels[level].Damage);
      EXPECT_EQ(f.arrowNumber, levels[level].ArrowNumber);
      // The sum uses the hero's damage after truncation, which is what f.damage holds.
      EXPECT_EQ(f.arrowDamage, f.damage + levels[level].Damage);
    }
  }
}

}  // namespace
