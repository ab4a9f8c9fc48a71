#include <gtest/gtest.h>

#include "gamedata/CampaignTables.hpp"
#include "gamedata/MapLevel.hpp"
#include "gamedata/campaign/CampaignTestUtil.hpp"

using campaign_test::LogCapture;
using engine::LogLevel;
using engine::Vector2Int;

namespace {

// Error columns count from 1 in this order: enemyId is 3, level 5, count 6, obstacle 7 and bow 8.
const std::string kHeader = "round,turn,enemyId,isSpecial,level,count,obstacle,bow\n";

// Loads `lines` under the header without any data checks.
MapLevel Load(const std::string& lines, TableStatus* status = nullptr) {
  MapLevel stage;
  TableStatus s = stage.LoadDataSpawnPoint(kHeader + lines, WaveCheck{});
  // A caller that passes no status still gets the stage after a failed load, so it has to check
  // the entry pointer before reading through it.
  if (status) *status = s;
  return stage;
}

// Entry ids of every turn of every round, as {{{ids of turn 0}, ...}, ...}.
std::vector<std::vector<std::vector<int>>> Shape(const MapLevel& stage) {
  std::vector<std::vector<std::vector<int>>> out;
  for (const auto& round : stage.ListDataSpawnEnemyRound()) {
    // The round and turn are added before their contents, so an empty one shows as {} in a
    // comparison instead of vanishing.
    out.emplace_back();
    for (const auto& turn : round.dataSpawnPoint) {
      out.back().emplace_back();
      for (const auto& e : turn.dataEnemyOfTurn) out.back().back().push_back(e.idE);
    }
  }
  return out;
}

// A key is compared with the line before it, not looked up among earlier rounds: round keys
// 1,1,2,1 give three rounds with keys 1, 2, 1. The last case has turn key 7 on both sides of the
// change from round 1 to 2, and round 2 still gets a turn of its own holding 11 and 12.
TEST(WaveFile, GroupsByRunsOfKeys) {
  using S = std::vector<std::vector<std::vector<int>>>;
  struct Case {
    const char* name;
    std::string lines;
    std::vector<int> roundKeys;
    S shape;
  };
  const Case cases[] = {
      {"a key that comes back opens a new round",
       "1,1,10,false,0,1,0,0\n1,1,11,false,0,1,0,0\n2,1,12,false,0,1,0,0\n1,1,13,false,0,1,0,0\n",
       {1, 2, 1},
       {{{10, 11}}, {{12}}, {{13}}}},
      {"different turn keys make two turns",
       "1,1,10,false,0,1,0,0\n1,2,11,false,0,1,0,0\n2,1,12,false,0,1,0,0\n1,1,13,false,0,1,0,0\n",
       {1, 2, 1},
       {{{10}, {11}}, {{12}}, {{13}}}},
      {"a turn key that comes back opens a new turn",
       "5,1,10,false,0,1,0,0\n5,2,11,false,0,1,0,0\n5,1,12,false,0,1,0,0\n",
       {5},
       {{{10}, {11}, {12}}}},
      {"a new round forgets the turn key",
       "1,7,10,false,0,1,0,0\n2,7,11,false,0,1,0,0\n2,7,12,false,0,1,0,0\n",
       {1, 2},
       {{{10}}, {{11, 12}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TableStatus status;
    const MapLevel stage = Load(c.lines, &status);
    ASSERT_TRUE(status.ok()) << status.error->ToString();
    std::vector<int> keys;
    // Shape drops the round keys, so they are collected and compared apart from it.
    for (const auto& r : stage.listDataSpawnEnemyRound) keys.push_back(r.spawnPointid);
    EXPECT_EQ(keys, c.roundKeys);
    EXPECT_EQ(Shape(stage), c.shape);
  }
}

TEST(WaveFile, ReadsEveryFieldOfAnEntry) {
  // Spaces, CR line ends and fields past the eighth are tolerated.
  const MapLevel stage = Load(" 1, 1, 5, TRUE, 2~3, 4, 3, 6~7, extra, more \r\n");
  const DataEnemySpawn_Ele* e = stage.GetDataEnemyRound(0);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->idE, 5);
  EXPECT_TRUE(e->isSpecial);
  EXPECT_EQ(e->randomLevel, (Vector2Int{2, 3}));
  // A single number fills both ends of a pair, so 4 reads as 4~4.
  EXPECT_EQ(e->randNumEnemy, (Vector2Int{4, 4}));
  EXPECT_EQ(e->obstacleType, ObstacleType::ROPE);
  EXPECT_EQ(e->bowIdAndLevel, (Vector2Int{6, 7}));
}

TEST(WaveFile, IntPairFields) {
  struct Case {
    const char* text;
    Vector2Int pair;
  };
  // The minus sign belongs to the number and ~ alone parts the two ends. Negative values pass here
  // because no tables are given to check them against.
  const Case cases[] = {{"4", {4, 4}}, {"2~9", {2, 9}}, {"-2~-1", {-2, -1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string t = c.text;
    // One text goes into the three pair columns 5, 6 and 8: "2~9" makes the line
    // "1,1,0,false,2~9,2~9,0,2~9".
    const MapLevel stage = Load("1,1,0,false," + t + "," + t + ",0," + t + "\n");
    const DataEnemySpawn_Ele* e = stage.GetDataEnemyRound(0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->randomLevel, c.pair);
    EXPECT_EQ(e->randNumEnemy, c.pair);
    EXPECT_EQ(e->bowIdAndLevel, c.pair);
  }
  // A pair that does not read is named where it stands, not taken as 0~0.
  for (const char* bad : {"x~3", "3~y", "", "1.5", "1~2~3"}) {
    SCOPED_TRACE(bad);
    const std::string b = bad;
    for (int column : {5, 6, 8}) {
      // The other seven fields are valid, so the reported column can only come from the one
      // replaced.
      std::string fields[8] = {"1", "1", "0", "false", "0", "1", "0", "0"};
      fields[column - 1] = b;
      std::string line;
      // The comma depends on `line` being non-empty, which holds from the second field on because
      // the first is "1". An empty bad field in column 5, 6 or 8 therefore keeps its comma and the
      // later columns do not shift.
      for (const std::string& f : fields) line += (line.empty() ? "" : ",") + f;
      TableStatus status;
      Load(line + "\n", &status);
      ASSERT_FALSE(status.ok());
      EXPECT_EQ(status.error->line, 2);
      EXPECT_EQ(status.error->column, column);
    }
  }
}

TEST(WaveFile, BlankAndCommentLinesAreSkippedAndShortLinesStopWithTheLine) {
  // Header, a comment, a blank line: none is a wave line.
  TableStatus status;
  // The comment line holds a comma on purpose: it must be skipped, not read as a wave line with
  // two fields.
  MapLevel stage = Load("# boss stage, early\n\n  \n1,1,5,true,1,1,0,0\n", &status);
  ASSERT_TRUE(status.ok()) << status.error->ToString();
  ASSERT_EQ(stage.RoundCount(), 1);
  EXPECT_EQ(stage.GetDataEnemyRound(0)->idE, 5);

  // Too few fields, a line cut short at the end of the file, anything but a wave line.
  for (const std::string bad :
       {"1,1,5,true,1,1,0\n", "1,1,5,true,1,1\n", "1,1,0,false,0\n", "3,1,2,fa", "\x93\xff\n"}) {
    SCOPED_TRACE(bad);
    // The good line before the bad one has enemy 3, while the stage already holds enemy 5. If a
    // failed load left its half-read rounds behind, the id check below would see 3.
    const std::string text = kHeader + "2,1,3,false,0,1,0,0\n" + bad;
    const TableStatus s = stage.LoadDataSpawnPoint(text, WaveCheck{nullptr, nullptr, "st.txt"});
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error->file, "st.txt");
    EXPECT_EQ(s.error->line, 3);
    // The rounds held before the failed import stay.
    ASSERT_EQ(stage.RoundCount(), 1);
    EXPECT_EQ(stage.GetDataEnemyRound(0)->idE, 5);
  }
}

TEST(WaveFile, UnreadableFieldsStopWithLineAndColumn) {
  struct Case {
    std::string line;
    int column;
  };
  // The obstacle cases sit just outside both ends of the range: 0 to 3 are read elsewhere in these
  // tests, 4 and -1 are refused.
  const Case cases[] = {{"a,1,0,false,0,1,0,0", 1}, {"1,b,0,false,0,1,0,0", 2},
                        {"1,1,c,false,0,1,0,0", 3}, {"1,1,0,yes,0,1,0,0", 4},
                        {"1,1,0,false,0,1,4,0", 7}, {"1,1,0,false,0,1,-1,0", 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TableStatus status;
    Load("1,1,0,false,0,1,0,0\n" + c.line + "\n", &status);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error->line, 3);
    EXPECT_EQ(status.error->column, c.column);
  }
}

TEST(WaveFile, ReloadReplacesRoundsAndCursorsFollowTheLastLine) {
  MapLevel stage = Load("1,1,0,false,0,1,0,0\n2,1,1,false,0,1,0,0\n3,1,2,false,0,1,0,0\n");
  EXPECT_EQ(stage.RoundCount(), 3);
  ASSERT_TRUE(
      stage.LoadDataSpawnPoint(kHeader + "4,9,7,false,0,1,0,0\n4,8,7,false,0,1,0,0\n", WaveCheck{})
          .ok());
  EXPECT_EQ(stage.RoundCount(), 1);
  EXPECT_EQ(stage.dump_spawn, 4);
  EXPECT_EQ(stage.index_spawn, 0);
  EXPECT_EQ(stage.dump_turn, 8);
  EXPECT_EQ(stage.index_turn, 1);
}

TEST(WaveFile, RoundEntryIsTheFirstEntryOfTheFirstTurn) {
  const MapLevel stage = Load(
      "1,1,10,false,0,1,2,0\n1,1,11,false,0,1,0,0\n1,2,12,false,0,1,0,0\n"
      "2,1,13,true,0,1,1,0\n");
  ASSERT_EQ(stage.RoundCount(), 2);
  EXPECT_EQ(stage.GetDataEnemyRound(0)->idE, 10);
  EXPECT_EQ(stage.GetDataEnemyRound(0)->obstacleType, ObstacleType::WOOD);
  EXPECT_EQ(stage.GetDataEnemyRound(1)->idE, 13);
  EXPECT_EQ(stage.GetDataEnemyRound(2), nullptr);
  EXPECT_EQ(stage.GetDataEnemyRound(-1), nullptr);
  // A header with no wave lines gives a stage without rounds, so even index 0 has no entry.
  EXPECT_EQ(Load("").GetDataEnemyRound(0), nullptr);
}

// Supplies three enemies (ids 0 to 2) and two bows (ids 0 and 1) with levels 0 to 24. `check`
// points at the tables beside it, so it must not be used after the fixture is gone.
class CheckedWave : public testing::Test {
 protected:
  CampaignTables enemies = campaign_test::MakeTables(3, 10);  // levels 0..9
  BowCollection bows = campaign_test::MakeBows(2, 25);
  WaveCheck check{&enemies, &bows, "maps/map1/stage4.txt"};

  // Hides the free Load inside the TEST_F bodies, so their loads run with `check`. The stage is
  // passed in so that a test can load the same one twice.
  TableStatus Load(MapLevel& stage, const std::string& lines) {
    return stage.LoadDataSpawnPoint(kHeader + lines, check);
  }
};

TEST_F(CheckedWave, LevelsBeyondTheTableAreClampedWithOneWarningPerStage) {
  LogCapture log;
  MapLevel stage;
  const TableStatus status = Load(stage,
                                  "1,1,0,false,8~12,1,0,0\n"
                                  "2,1,1,false,3~4,1,0,0\n"
                                  "3,1,2,true,15,1,0,0\n"
                                  "4,1,2,true,-1~2,1,0,0\n");
  ASSERT_TRUE(status.ok()) << status.error->ToString();
  // Both ends are clamped to 0..9 separately: 8~12 becomes 8~9, 15 becomes 9~9 and -1~2 becomes
  // 0~2.
  EXPECT_EQ(stage.GetDataEnemyRound(0)->randomLevel, (Vector2Int{8, 9}));
  EXPECT_EQ(stage.GetDataEnemyRound(1)->randomLevel, (Vector2Int{3, 4}));
  EXPECT_EQ(stage.GetDataEnemyRound(2)->randomLevel, (Vector2Int{9, 9}));
  EXPECT_EQ(stage.GetDataEnemyRound(3)->randomLevel, (Vector2Int{0, 2}));
  // Three of the four lines are out of range, yet there is one warning, and it names the first of
  // them.
  ASSERT_EQ(log.Count(LogLevel::Warning), 1);
  const std::string& line = log.lines.back().text;
  EXPECT_NE(line.find("maps/map1/stage4.txt"), std::string::npos) << line;
  EXPECT_NE(line.find("line 2"), std::string::npos) << line;

  // A stage within its tables says nothing; each stage load warns on its own.
  MapLevel clean;
  ASSERT_TRUE(Load(clean, "1,1,0,false,0~9,1,0,0\n").ok());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  // Loading into the same object again warns again, so the limit of one belongs to the load and
  // not to the stage object.
  ASSERT_TRUE(Load(stage, "1,1,0,false,10,1,0,0\n").ok());
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

// Unlike a level past the enemy's table, which is clamped, a missing enemy or a bow id or level
// out of range fails the load.
TEST_F(CheckedWave, MissingEnemyTablesAndBowsStopTheLoad) {
  struct Case {
    const char* line;
    int column;
  };
  const Case cases[] = {
      {"1,1,3,false,0,1,0,0", 3},     // enemy 3 has no level table
      {"1,1,0,false,0,1,0,2~0", 8},   // bow 2 does not exist
      {"1,1,0,false,0,1,0,1~25", 8},  // bow 1 has levels 0..24
      {"1,1,0,false,0,1,0,1~-1", 8},  // no negative bow level
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    MapLevel stage;
    // The leading line uses bow 1 at level 24, the highest allowed, which shows the limit itself
    // is accepted and puts the bad line at 3.
    const TableStatus status = Load(stage, std::string("1,1,0,false,0,1,0,1~24\n") + c.line + "\n");
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error->file, "maps/map1/stage4.txt");
    EXPECT_EQ(status.error->line, 3);
    EXPECT_EQ(status.error->column, c.column);
  }
}

TEST_F(CheckedWave, AnEightFieldBossLineIsValid) {
  // Boss enemy 1 at level 1, one enemy, no obstacle, bow 0 at level 0.
  MapLevel stage;
  ASSERT_TRUE(Load(stage, "1,1,1,true,1,1,0,0\n").ok());
  const DataEnemySpawn_Ele* e = stage.GetDataEnemyRound(0);
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->isSpecial);
  EXPECT_EQ(e->bowIdAndLevel, (Vector2Int{0, 0}));
  EXPECT_FALSE(Load(stage, "1,1,1,true,1,1,0\n").ok());
}

}  // namespace
