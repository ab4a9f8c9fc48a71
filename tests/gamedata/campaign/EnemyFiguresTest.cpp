/*
 * Checks how a wave entry and an enemy's level table become the figures of a fight, and how the
 * CSV text behind those tables is read. The figure tests build small tables in memory and pass an
 * entry with a level range to EnemyFigures::FromWave, with a scripted draw in place of a random
 * source, so that the expected numbers can be worked out by hand. The later tests feed short CSV
 * strings to the level table and the enemy list, and check the values read, the place reported for
 * bad text and that a failed load keeps the old contents.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "gamedata/CampaignTables.hpp"
#include "gamedata/EnemyCollection.hpp"
#include "gamedata/EnemyFigures.hpp"
#include "gamedata/campaign/CampaignTestUtil.hpp"

namespace {

// A draw that records its range and answers a fixed offset from the bottom.
struct FixedDraw {
  // Added to the bottom of the range without a check against the top, so a test picks an offset
  // that its range holds.
  int offset = 0;
  // Mutable because Fn() is const and its lambda writes here through `this`, which lets a const
  // draw record too.
  mutable int calls = 0, lastMin = 0, lastMax = 0;
  // The returned function points back at this object, so the FixedDraw must outlive it.
  // FixedDraw{}.Fn() as an argument is fine, because the temporary lives until the full expression
  // with the FromWave call has ended.
  EnemyFigures::Draw Fn() const {
    return [this](int lo, int hiExclusive) {
      ++calls;
      lastMin = lo;
      lastMax = hiExclusive;
      return lo + offset;
    };
  }
};

// The bow pair is fixed at id 3, level 7, two different numbers, so that a swap of bowId and
// bowLevel would show.
DataEnemySpawn_Ele Entry(int id, engine::Vector2Int levels, bool boss = false) {
  DataEnemySpawn_Ele e;
  e.idE = id;
  e.randomLevel = levels;
  e.isSpecial = boss;
  e.bowIdAndLevel = {3, 7};
  return e;
}

// The enemy has id 4 but sits at list position 0, so a look-up by position instead of by id would
// miss it. MakeEnemy gives it one level, and that record is then overwritten with the wanted
// numbers.
CampaignTables OneEnemy(float attack, float hp, float accuracy) {
  CampaignTables t;
  DataLevelEnemy e = campaign_test::MakeEnemy(4, 1);
  e.dataLevel.dataState[0].dataLevel[0].Attack = attack;
  e.dataLevel.dataState[0].dataLevel[0].HpMax = hp;
  e.dataLevel.dataState[0].dataLevel[0].AccuracyRate = accuracy;
  e.dataLevel.dataState[0].dataLevel[0].AttackRate = {2.5f, 4};
  t.dataEnemyPVE.push_back(e);
  return t;
}

TEST(EnemyFigures, RegularEnemyTakesItsLevelRecordTruncated) {
  const CampaignTables t = OneEnemy(12.9f, 150.5f, 0.35f);
  const FixedDraw draw;
  // The entry is not a boss, so the map's factors must have no effect. Health factor 1.5 and
  // damage factor 2 would otherwise give 225 and 24 instead of 150 and 12.
  const auto f = EnemyFigures::FromWave(Entry(4, {0, 0}), t,
                                        BossPropertiesFollowMap{1.5f, 2, {0.9f, 0.8f}}, draw.Fn());
  ASSERT_TRUE(f);
  EXPECT_EQ(f->level, 0);
  EXPECT_EQ(f->damage, 12);
  EXPECT_EQ(f->maxHP, 150);
  EXPECT_FLOAT_EQ(f->accuracy, 0.35f);
  EXPECT_EQ(f->attackRate, (engine::Vector2{2.5f, 4}));
  EXPECT_EQ(f->bowId, 3);
  EXPECT_EQ(f->bowLevel, 7);
}

TEST(EnemyFigures, BossTruncatesBeforeAndAfterItsFactors) {
  struct Case {
    float attack, hp, incDamage, incHP;
    int damage, maxHP;
  };
  // Both truncations are needed for these results. Cutting only at the end would turn the first
  // case into trunc(1.5 * 12.9) = 19 damage and trunc(2 * 150.5) = 301 health.
  const Case cases[] = {
      {12.9f, 150.5f, 1.5f, 2.0f, 18, 300},  // trunc(1.5 * 12), trunc(2 * 150)
      {10.0f, 333.0f, 1.0f, 1.5f, 10, 499},  // trunc(499.5)
      {7.99f, 99.9f, 1.25f, 1.1f, 8, 108},   // trunc(1.25 * 7) = 8; trunc(1.1 * 99) = 108
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attack);
    const CampaignTables t = OneEnemy(c.attack, c.hp, 0.3f);
    // The braces take the health factor first and the damage factor second, the reverse of their
    // order in Case.
    const auto f = EnemyFigures::FromWave(Entry(4, {0, 0}, true), t,
                                          {c.incHP, c.incDamage, {0.5f, 0.6f}}, FixedDraw{}.Fn());
    ASSERT_TRUE(f);
    EXPECT_EQ(f->damage, c.damage);
    EXPECT_EQ(f->maxHP, c.maxHP);
  }
}

TEST(EnemyFigures, BossAccuracyIsTheSmallerOfAccuracyAndCap) {
  struct Case {
    float accuracy, cap, expected;
  };
  const Case cases[] = {{0.9f, 0.8f, 0.8f}, {0.6f, 0.8f, 0.6f}, {0.7f, 0.7f, 0.7f}};
  // The level record's accuracy of 0.05 lies far below each expected value, so a boss that used it
  // instead of the map's pair would fail.
  const CampaignTables t = OneEnemy(10, 100, 0.05f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.accuracy);
    const auto f = EnemyFigures::FromWave(Entry(4, {0, 0}, true), t, {1, 1, {c.accuracy, c.cap}},
                                          FixedDraw{}.Fn());
    ASSERT_TRUE(f);
    EXPECT_FLOAT_EQ(f->accuracy, c.expected);
  }
}

TEST(EnemyFigures, LevelIsDrawnFromTheRangeBothEndsIncluded) {
  const CampaignTables t = campaign_test::MakeTables(1, 10);
  const BossPropertiesFollowMap boss;
  // A single level needs no draw.
  FixedDraw none;
  EXPECT_EQ(EnemyFigures::FromWave(Entry(0, {4, 4}), t, boss, none.Fn())->level, 4);
  EXPECT_EQ(none.calls, 0);

  // 2~3 asks the source for 2 .. 3 inclusive, and the figures follow the drawn level.
  for (int offset : {0, 1}) {
    FixedDraw draw{offset};
    const auto f = EnemyFigures::FromWave(Entry(0, {2, 3}), t, boss, draw.Fn());
    EXPECT_EQ(draw.lastMin, 2);
    // The upper bound of a draw is exclusive, so a top level of 3 arrives as 4.
    EXPECT_EQ(draw.lastMax, 4);
    EXPECT_EQ(f->level, 2 + offset);
    EXPECT_EQ(f->damage, 2 + offset);  // Attack lv + 0.5
    EXPECT_EQ(f->maxHP, 102 + offset);
  }

  // With a real uniform source both levels come up about half of the time.
  std::mt19937 rng(7);
  // uniform_int_distribution includes both bounds while a draw excludes the upper one. Passing hi
  // unchanged would let level 4 come up and make three keys in `seen`.
  auto uniform = [&rng](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi - 1)(rng);
  };
  std::map<int, int> seen;
  for (int i = 0; i < 2000; ++i)
    ++seen[EnemyFigures::FromWave(Entry(0, {2, 3}), t, boss, uniform)->level];
  ASSERT_EQ(seen.size(), 2u);
  // For 2000 fair draws the standard deviation is about 22, so a tolerance of 120 leaves more than
  // five deviations, whatever sequence the standard library's distribution makes of the seed.
  EXPECT_NEAR(seen[2], 1000, 120);
}

TEST(EnemyFigures, LevelsOutsideTheTableAreClamped) {
  const CampaignTables t = campaign_test::MakeTables(1, 10);  // last level 9
  struct Case {
    engine::Vector2Int range;
    int offset, level;
  };
  // With {8, 11} and offset 3 the draw answers 11, so the drawn level itself has to be clamped to
  // 9. Offset 1 answers 9, which is the last level and stands.
  const Case cases[] = {{{12, 12}, 0, 9},
                        {{8, 11}, 3, 9},
                        {{8, 11}, 1, 9},
                        {{-3, -3}, 0, 0},
                        {{5, 3}, 0, 3}};  // a reversed range draws from its lower end
  for (const Case& c : cases) {
    SCOPED_TRACE(c.range.x);
    const auto f = EnemyFigures::FromWave(Entry(0, c.range), t, {}, FixedDraw{c.offset}.Fn());
    ASSERT_TRUE(f);
    EXPECT_EQ(f->level, c.level);
    // Health is 100 + lv in these tables, so it proves which record was read and not just which
    // level was reported.
    EXPECT_EQ(f->maxHP, 100 + c.level);
  }
}

TEST(EnemyFigures, EnemyWithoutLevelTableHasNoFigures) {
  CampaignTables t = campaign_test::MakeTables(2, 5);
  EXPECT_FALSE(EnemyFigures::FromWave(Entry(7, {0, 0}), t, {}, FixedDraw{}.Fn()));
  // Enemy 7 above is not in the tables at all; enemy 1 is, but now has no states. Both must give
  // an empty result, not figures of zero.
  t.dataEnemyPVE[1].dataLevel.dataState.clear();
  EXPECT_FALSE(EnemyFigures::FromWave(Entry(1, {0, 0}), t, {}, FixedDraw{}.Fn()));
}

TEST(CampaignTables, LevelConfigMapFollowsTheTablesAndRejectsDuplicates) {
  CampaignTables t = campaign_test::MakeTables(2, 3);
  EXPECT_EQ(t.dataLevelConfigPVE().size(), 2u);
  ASSERT_NE(t.GetLevelConfig(1), nullptr);
  EXPECT_EQ(t.GetLevelConfig(2), nullptr);
  // A table added later is found without an explicit rebuild.
  t.dataEnemyPVE.push_back(campaign_test::MakeEnemy(9, 4));
  ASSERT_NE(t.GetLevelConfig(9), nullptr);
  EXPECT_EQ(t.GetLevelConfig(9)->LastLevel(), 3);
  EXPECT_TRUE(t.BuildLevelConfigPVE().ok());
  // Enemy 1 is already there from MakeTables(2, 3). A second table with that id makes the map
  // ambiguous, so the build fails and its message names the id.
  t.dataEnemyPVE.push_back(campaign_test::MakeEnemy(1, 2));
  const TableStatus dup = t.BuildLevelConfigPVE();
  ASSERT_FALSE(dup.ok());
  EXPECT_NE(dup.error->message.find("enemy 1"), std::string::npos);
}

TEST(EnemyLevelTable, ReadsEveryColumnAndNeedsThemAll) {
  DataLevelConfig config;
  const std::string header = "dame,hp,critDame,critChance,attackRate,accuracyRate,headshotRate\n";
  // The second row tries the tolerant side of the reader: a space before the 0, an empty critDame
  // cell and a headshotRate of one space.
  ASSERT_TRUE(config
                  .LoadDataLevel(header + "12.5,150,1.5,0.05,3~5,0.35,0.1\n"
                                          " 0,160,,0.06,2.5,0.4, \n")
                  .ok());
  ASSERT_EQ(config.LastLevel(), 1);
  const auto& lv = *config.Levels();
  EXPECT_FLOAT_EQ(lv[0].Attack, 12.5f);
  EXPECT_FLOAT_EQ(lv[0].HpMax, 150);
  EXPECT_FLOAT_EQ(lv[0].Crit, 1.5f);
  EXPECT_FLOAT_EQ(lv[0].CritRate, 0.05f);
  EXPECT_EQ(lv[0].AttackRate, (engine::Vector2{3, 5}));
  EXPECT_FLOAT_EQ(lv[0].AccuracyRate, 0.35f);
  EXPECT_FLOAT_EQ(lv[0].HeadShotRate, 0.1f);
  // Blank plain cells are 0; a single attack rate is both ends.
  EXPECT_FLOAT_EQ(lv[1].Attack, 0);
  EXPECT_FLOAT_EQ(lv[1].Crit, 0);
  EXPECT_FLOAT_EQ(lv[1].HeadShotRate, 0);
  EXPECT_EQ(lv[1].AttackRate, (engine::Vector2{2.5f, 2.5f}));

  struct Bad {
    std::string text;
    int line;
  };
  const Bad bad[] = {
      {header + "1,2,3,4,soon,6,7\n", 2},            // attack rate not a number
      {header + "oops,2,3,4,5,6,7\n", 2},            // a plain cell that is not a number
      {header + "1,2,3,4,5,6,7\n1,2,3,4,5,6\n", 3},  // headshotRate missing
      {"dame,hp,critDame,critChance,attackRate,accuracyRate\n1,2,3,4,5,6\n", 2},  // no column
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.text);
    // Each case starts from a copy with two levels. The third case has one sound row before its
    // bad one, so a partly applied import would leave LastLevel() at 0.
    DataLevelConfig c = config;
    const TableStatus s = c.LoadDataLevel(b.text);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error->line, b.line);
    EXPECT_EQ(c.LastLevel(), 1) << "a failed import keeps the tables held before";
  }
}

TEST(EnemyCollection, LooksUpByPositionWithFallbackAndById) {
  EnemyCollection c;
  // An empty list has no first entry to fall back on, so the look-up gives null.
  EXPECT_EQ(c.GetEnemyData(0), nullptr);
  // Ids 3 and 5 sit at positions 0 and 1, so mixing up id and position shows. The first row leaves
  // its class blank, which reads as Enemy, and the second stops after three of the five cells.
  ASSERT_TRUE(c.LoadData("id,name,class,template,avatar\n"
                         "3,Thicket Scout,,Enemies/enemy_3,enemies/a3\n"
                         "5,Grimthorn,Janemba\n")
                  .ok());
  ASSERT_EQ(c.Count(), 2);
  EXPECT_EQ(c.GetEnemyData(1)->name, "Grimthorn");
  EXPECT_EQ(c.GetEnemyData(1)->className, "Janemba");
  EXPECT_EQ(c.GetEnemyData(0)->className, "Enemy");
  EXPECT_EQ(c.GetEnemyData(0)->enemyTemplate, "Enemies/enemy_3");
  EXPECT_EQ(c.GetEnemyData(0)->avatar, "enemies/a3");
  // Past the end (and before the start) gives the first entry; by id finds the match.
  EXPECT_EQ(c.GetEnemyData(2)->enemyID, 3);
  EXPECT_EQ(c.GetEnemyData(-1)->enemyID, 3);
  EXPECT_EQ(c.FindEnemyById(5)->name, "Grimthorn");
  EXPECT_EQ(c.FindEnemyById(1), nullptr);

  // The first row is sound, so a list replaced row by row would end with one entry instead of the
  // two held before.
  const TableStatus bad = c.LoadData("id,name\n1,A\nx,B\n");
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.error->line, 3);
  EXPECT_EQ(c.Count(), 2);
}

}  // namespace

TEST(EnemyCollection, ReadsLookAndFireArrowsColumns) {
  EnemyCollection c;
  // Look and id differ in each row, so a look taken from the id would be noticed. FALSE in
  // capitals must read like false.
  ASSERT_TRUE(c.LoadData("id,name,class,look,fireArrows\n"
                         "9,Vexa,Cell,12,false\n"
                         "10,Kaal,Frieza1,9,FALSE\n"
                         "4,Ember,Enemy,2,true\n")
                  .ok());
  EXPECT_EQ(c.FindEnemyById(9)->look, 12);
  EXPECT_FALSE(c.FindEnemyById(9)->fireArrows);
  EXPECT_FALSE(c.FindEnemyById(10)->fireArrows);
  EXPECT_TRUE(c.FindEnemyById(4)->fireArrows);

  // Older tables without the columns: drawn as their own id, arrows plain.
  ASSERT_TRUE(c.LoadData("id,name\n7,Dune\n").ok());
  EXPECT_EQ(c.FindEnemyById(7)->look, 7);
  EXPECT_FALSE(c.FindEnemyById(7)->fireArrows);

  // A look or flag that does not read is a fault at its cell, not a silent default.
  struct Bad {
    const char* text;
    int column;
  };
  for (const Bad& b : {Bad{"id,name,look\n1,A,x\n", 3}, Bad{"id,name,fireArrows\n1,A,yes\n", 3}}) {
    const TableStatus s = c.LoadData(b.text);
    ASSERT_FALSE(s.ok()) << b.text;
    EXPECT_EQ(s.error->line, 2) << b.text;
    EXPECT_EQ(s.error->column, b.column) << b.text;
  }
}
