/*
 * Holds the data files the game ships with to the rules its campaign relies on, and checks that
 * damaged copies are refused. The ShippedCampaign tests share tables that Shipped() loads once,
 * and walk maps, stages and rounds for broken references, rising difficulty and fair fights on the
 * first and last map. The BrokenCampaign tests each work on a temporary copy of the data, break a
 * file there and load it again, so the source tree stays as it is. One more test runs the Python
 * generator in its check mode.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "gamedata/CSVReader.hpp"
#include "gamedata/CampaignLimits.hpp"
#include "gamedata/CampaignLoader.hpp"
#include "gamedata/EnemyFigures.hpp"
#include "gamedata/GameDataLoader.hpp"
#include "gamedata/MapLevelData.hpp"
#include "gamedata/MapLevelManager.hpp"
#include "gamedata/ShippedDataCopy.hpp"
#include "gamedata/campaign/CampaignTestUtil.hpp"

namespace fs = std::filesystem;
using campaign_test::LogCapture;
using engine::LogLevel;

namespace {

// The static is built on the first call and shared by later ones, so tests copy what they want to
// change. A failed check in here counts against whichever test calls first.
const GameTables& Shipped() {
  static const GameTables tables = [] {
    // The capture lives only as long as this lambda, so the counts below cover the load and
    // nothing after it.
    LogCapture log;
    GameTables t;
    const TableStatus status = GameDataLoader::LoadAll(kShippedData, t);
    EXPECT_TRUE(status.ok()) << status.error->ToString();
    // The shipped waves stay inside the enemy tables and the star file is whole.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    return t;
  }();
  return tables;
}

// Every figure an entry can give: both ends of its level range.
std::vector<EnemyFigures> BothEnds(const DataEnemySpawn_Ele& e, const CampaignTables& c,
                                   const BossPropertiesFollowMap& boss) {
  // The draw is replaced by one that answers the lowest and then the highest level. A range of a
  // single level gives the same figures twice, so two results mean that the entry resolved.
  std::vector<EnemyFigures> out;
  for (bool top : {false, true}) {
    auto f = EnemyFigures::FromWave(
        e, c, boss, [top](int lo, int hiExclusive) { return top ? hiExclusive - 1 : lo; });
    if (f) out.push_back(*f);
  }
  return out;
}

TEST(ShippedCampaign, EveryStageLoadsAndEveryWaveEntryResolves) {
  const GameTables& t = Shipped();
  const CampaignTables& c = t.campaign;
  ASSERT_EQ(c.listAllMap.size(), 8u);
  for (size_t m = 0; m < c.listAllMap.size(); ++m) {
    const MapTotalLevel& map = c.listAllMap[m];
    ASSERT_EQ(map.listStage.size(), static_cast<size_t>(CampaignLimits::MAX_STAGE_IN_MAP));
    for (size_t s = 0; s < map.listStage.size(); ++s) {
      const MapLevel& stage = map.listStage[s];
      SCOPED_TRACE("map " + std::to_string(m) + " stage " + std::to_string(s));
      EXPECT_EQ(stage.stageId, static_cast<int>(s));
      // Stage ids count from 0 and the names from 1.
      EXPECT_EQ(stage.name, "Stage Normal_" + std::to_string(s + 1));
      EXPECT_GE(stage.RoundCount(), 3);
      EXPECT_LE(stage.RoundCount(), 6);
      for (int r = 0; r < stage.RoundCount(); ++r) {
        const DataEnemySpawn_Ele* e = stage.GetDataEnemyRound(r);
        // ASSERT is used where the pointer is read next, because going on after a null would end
        // the whole run.
        ASSERT_NE(e, nullptr) << "round " << r;
        ASSERT_NE(c.enemyCollection.FindEnemyById(e->idE), nullptr) << "enemy " << e->idE;
        const DataLevelConfig* levels = c.GetLevelConfig(e->idE);
        ASSERT_NE(levels, nullptr);
        EXPECT_LE(e->randomLevel.x, e->randomLevel.y);
        EXPECT_GE(e->randomLevel.x, 0);
        // The loader lowers levels past the table and logs a warning. A wave that asks for too
        // much is therefore caught by the warning count in Shipped(), while this line checks the
        // range after loading.
        EXPECT_LE(e->randomLevel.y, levels->LastLevel());
        EXPECT_NE(t.GetBowDataWithLevel(e->bowIdAndLevel.x, e->bowIdAndLevel.y), nullptr)
            << "bow " << e->bowIdAndLevel.x << " level " << e->bowIdAndLevel.y;
        EXPECT_EQ(BothEnds(*e, c, map.bossProperties).size(), 2u);
      }
    }
  }
}

TEST(ShippedCampaign, CatalogueHasTheKindsTheBattleKnows) {
  const CampaignTables& c = Shipped().campaign;
  ASSERT_GE(c.enemyCollection.Count(), 12);
  std::set<std::string> names, classes;
  for (int i = 0; i < c.enemyCollection.Count(); ++i) {
    const DataObject& e = c.enemyCollection.enemyPrefabList[i];
    EXPECT_EQ(e.enemyID, i) << "ids are positions, so both look-ups agree";
    // insert() reports in `second` whether the name was new, so a repeated name fails here.
    EXPECT_TRUE(names.insert(e.name).second) << e.name;
    classes.insert(e.className);
    EXPECT_FALSE(e.enemyTemplate.empty());
    EXPECT_FALSE(e.avatar.empty());
    // Levels 0..59 cover every level a wave can draw.
    EXPECT_EQ(c.GetLevelConfig(e.enemyID)->LastLevel(), 59) << e.name;
  }
  for (const char* cls : {"Enemy", "Majinbuu", "Cell", "Frieza1", "Janemba", "Taopaipai"})
    EXPECT_EQ(classes.count(cls), 1u) << cls;
  ASSERT_EQ(c.listEnemyCollection.size(), 8u);
  EXPECT_FALSE(c.listBossCollection.empty());
  // GetEnemyData takes a position, yet a boss id is passed. That works because ids equal
  // positions, as checked above.
  for (int id : c.listBossCollection)
    EXPECT_NE(c.enemyCollection.GetEnemyData(id)->className, "Enemy");
}

TEST(ShippedCampaign, BossesObstaclesAndRewardsGrowMapByMap) {
  const CampaignTables& c = Shipped().campaign;
  int previousBossStages = 0, previousGold = 0;
  // Starting at -1 lets the first map pass the comparison below, whatever its share is.
  double previousObstacles = -1;
  for (size_t m = 0; m < c.listAllMap.size(); ++m) {
    SCOPED_TRACE("map " + std::to_string(m));
    const MapTotalLevel& map = c.listAllMap[m];
    int bossStages = 0, rounds = 0, obstacles = 0, gold = 0;
    for (size_t s = 0; s < map.listStage.size(); ++s) {
      const MapLevel& stage = map.listStage[s];
      for (int r = 0; r < stage.RoundCount(); ++r) {
        const DataEnemySpawn_Ele& e = *stage.GetDataEnemyRound(r);
        EXPECT_EQ(e.isSpecial && r != stage.RoundCount() - 1, false) << "bosses close a stage";
        ++rounds;
        if (e.obstacleType != ObstacleType::NONE) ++obstacles;
        if (m == 0) {
          // On the first map, stages 0 and 1 must have no obstacle at all; the later ones may, but
          // not SHAW.
          EXPECT_TRUE(s >= 2 || e.obstacleType == ObstacleType::NONE) << "stage " << s;
          EXPECT_NE(e.obstacleType, ObstacleType::SHAW) << "no saw on the first map";
        }
      }
      const bool boss = stage.GetDataEnemyRound(stage.RoundCount() - 1)->isSpecial;
      bossStages += boss;
      // Stages 4 and 9 are the fifth and the last of a ten-stage map, and both must end with a
      // boss.
      if (s == 4 || s == 9) {
        EXPECT_TRUE(boss) << "stage " << s;
      }
      const auto& d = stage.listStageByDifficult;
      EXPECT_GT(d[0].rwGold, 0);
      EXPECT_GT(d[1].rwGold, d[0].rwGold);
      EXPECT_GT(d[2].rwGold, d[1].rwGold);
      gold += d[0].rwGold;
    }
    EXPECT_GE(bossStages, previousBossStages);
    EXPECT_GE(gold, previousGold);
    // A share is compared instead of a count because stages differ in their number of rounds, from
    // three to six.
    const double obstacleShare = static_cast<double>(obstacles) / rounds;
    EXPECT_GT(obstacleShare, 0);
    // After a map with a share of 0.35, the next one still passes with 0.25.
    EXPECT_GE(obstacleShare, previousObstacles - 0.1);  // a little noise, but the trend rises
    previousBossStages = bossStages;
    previousGold = gold;
    previousObstacles = obstacleShare;
    if (m > 0) {
      const BossPropertiesFollowMap& a = c.listAllMap[m - 1].bossProperties;
      const BossPropertiesFollowMap& b = map.bossProperties;
      EXPECT_GT(b.increaseHP, a.increaseHP);
      EXPECT_GT(b.increaseDamage, a.increaseDamage);
      // A boss gets the smaller number of the pair, so that is what has to hold from map to map:
      // 0.7~0.75 counts as 0.7.
      EXPECT_GE(std::min(b.increaseAccuracyAndMaxRate.x, b.increaseAccuracyAndMaxRate.y),
                std::min(a.increaseAccuracyAndMaxRate.x, a.increaseAccuracyAndMaxRate.y));
    }
    EXPECT_GT(map.bossProperties.increaseHP, 1);
    for (const MapStarReward& r : map.listStarReward) {
      ASSERT_FALSE(r.itemStarRewardList.empty());
      for (const ItemMapStarReward& tier : r.itemStarRewardList) {
        // Three stars per stage is the limit, so a tier on a map of ten stages can ask for 30 at
        // most.
        EXPECT_LE(tier.starRequired, 3 * static_cast<int>(map.listStage.size()));
        EXPECT_FALSE(tier.rewardList.empty());
      }
    }
  }
  // After the loop this variable holds the share of the last map.
  EXPECT_GT(previousObstacles, 0.4);
}

// One hero against the regular enemies of a map: how many body hits they take, how hard
// they hit, how often they aim and how long they wait.
struct Duel {
  // Minimums start high and maximums low, so that the first enemy measured replaces both.
  double minHits = 1e9, maxHits = 0, minShare = 1e9, maxShare = 0, minAcc = 1, maxAcc = 0;
  double minWait = 1e9, maxWait = 0;
};

Duel Fight(const GameTables& t, int map, int heroLevel, int bowId, int bowLevel) {
  // Hero and bow levels are positions from 0, so a level 1 hero is passed as 0.
  const DataLevel& hero = t.GetHeroDataLevel(0, heroLevel);
  // The fraction of the hero's Attack is cut off before the bow's damage is added, so a body hit
  // is a whole number.
  const int body = static_cast<int>(hero.Attack) + t.GetBowDataWithLevel(bowId, bowLevel)->Damage;
  const int hp = static_cast<int>(hero.HpMax);
  const MapTotalLevel& m = t.campaign.listAllMap[map];
  Duel d;
  for (const MapLevel& stage : m.listStage)
    for (int r = 0; r < stage.RoundCount(); ++r) {
      const DataEnemySpawn_Ele& e = *stage.GetDataEnemyRound(r);
      // Bosses are left out because the map's factors raise their figures, which would stretch the
      // ranges meant for regular enemies.
      if (e.isSpecial) continue;
      for (const EnemyFigures& f : BothEnds(e, t.campaign, m.bossProperties)) {
        // The quotient is not rounded up: 150 health against hits of 40 gives 3.75, which takes
        // four arrows in play.
        const double hits = static_cast<double>(f.maxHP) / body;
        // The part of the hero's health that one arrow takes, from the enemy's damage plus that of
        // its bow. 10 + 5 against 100 health is 0.15.
        const double share =
            static_cast<double>(f.damage + t.GetBowDataWithLevel(f.bowId, f.bowLevel)->Damage) / hp;
        // Three-arrow kinds hit softer per arrow by design; they count for health only.
        const std::string& cls = t.campaign.enemyCollection.FindEnemyById(e.idE)->className;
        const bool oneArrow = cls != "Majinbuu" && cls != "Cell" && cls != "Janemba";
        const double wait = (f.attackRate.x + f.attackRate.y) / 2;
        d.minHits = std::min(d.minHits, hits), d.maxHits = std::max(d.maxHits, hits);
        // The comma keeps both updates under the `if`. With a semicolon between them, maxShare
        // would also take in the three-arrow kinds.
        if (oneArrow)
          d.minShare = std::min(d.minShare, share), d.maxShare = std::max(d.maxShare, share);
        d.minAcc = std::min<double>(d.minAcc, f.accuracy),
        d.maxAcc = std::max<double>(d.maxAcc, f.accuracy);
        d.minWait = std::min(d.minWait, wait), d.maxWait = std::max(d.maxWait, wait);
        EXPECT_LT(f.attackRate.x, f.attackRate.y);
      }
    }
  return d;
}

TEST(ShippedCampaign, FirstMapSuitsANewHeroAndTheLastOneAWellUpgradedOne) {
  const GameTables& t = Shipped();
  // Level 1 hero with the first bow at level 1 on the first map.
  const Duel first = Fight(t, 0, 0, 0, 0);
  EXPECT_GE(first.minHits, 3.0);
  EXPECT_LE(first.maxHits, 5.5);
  // Headshots are reckoned at twice the body damage, so half the hits are needed. The limits
  // above, 3.0 and 5.5, become 1.5 and 2.75.
  EXPECT_GE(first.minHits / 2, 1.0);  // headshots
  EXPECT_LE(first.maxHits / 2, 3.0);
  EXPECT_GE(first.minShare, 0.09);
  EXPECT_LE(first.maxShare, 0.16);
  EXPECT_GE(first.minAcc, 0.28);
  EXPECT_LE(first.maxAcc, 0.42);
  EXPECT_GE(first.minWait, 3.0);
  EXPECT_LE(first.maxWait, 5.0);

  // The same hero without upgrades struggles on the second map's last stages.
  EXPECT_GT(Fight(t, 1, 0, 0, 0).maxHits, first.maxHits + 1);

  // The last map against what a thrifty career holds on reaching it: hero level 63 with the
  // fifth bow at level 22.
  const Duel last = Fight(t, 7, 62, 4, 21);
  // The limits for the last map are one-sided: hits, damage and accuracy have a floor and the wait
  // a ceiling, so the map may turn out harder than this but not easier.
  EXPECT_GE(last.minHits, 5.0);
  EXPECT_GE(last.minShare, 0.12);
  EXPECT_GE(last.minAcc, 0.5);
  EXPECT_LE(last.maxWait, 3.2);
}

TEST(ShippedCampaign, MapLevelManagerTakesTheDefinitionsAndKeepsItsProgress) {
  // The destructor also runs when an ASSERT leaves the test early, so objects created here do not
  // reach the next test.
  struct Clear {
    ~Clear() { engine::Runtime::Get().Clear(); }
  } clear;
  auto* manager = engine::GameObject::Create("MapLevelManager")->AddComponent<MapLevelManager>();
  std::vector<MapDataLevel> profile(1);
  // Progress and the processing ids are set before UseDefinitions, to show that taking new
  // definitions leaves them alone.
  manager->data.SetProgress(&profile);
  manager->data.processingMapId = 7;
  manager->data.processingStageId = 9;
  manager->UseDefinitions(Shipped().campaign);
  ASSERT_NE(manager->data.GetStage(), nullptr);
  EXPECT_TRUE(manager->data.GetStage()
                  ->GetDataEnemyRound(manager->data.GetStage()->RoundCount() - 1)
                  ->isSpecial);
  EXPECT_FLOAT_EQ(manager->data.GetBossPropertiesData()->increaseHP,
                  Shipped().campaign.listAllMap[7].bossProperties.increaseHP);
  EXPECT_GT(manager->data.GetCurrentGoldWhenSeeVideo(), 2 * manager->data.GetStageGoldReward());
  // The addresses are compared, not the contents: results must go on being written into the
  // profile's own list.
  EXPECT_EQ(manager->data.listDataMapLevel, &profile);
}

TEST(ShippedCampaign, StarFileReadsToItsEnd) {
  std::string text;
  ASSERT_TRUE(CSVReader::LoadText(kShippedData / CampaignLoader::kStarReward, text).ok());
  MapLevelData data;
  data.listAllMap = Shipped().campaign.listAllMap;
  // The copied lists already hold the shipped tiers and a load does not empty them, so they are
  // cleared first. Working on a copy keeps the shared tables unchanged.
  for (auto& map : data.listAllMap)
    for (auto& r : map.listStarReward) r.itemStarRewardList.clear();
  LogCapture log;
  EXPECT_TRUE(data.LoadMapStarReward(text, CampaignLoader::kStarReward));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(ShippedCampaign, GeneratorOutputIsCommitted) {
  // The campaign files come from tools/gen_campaign.py; a hand edit would be lost.
  if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  // The source folder is a string literal joined in at compile time, and the escaped quotes keep a
  // path with spaces together as one shell argument.
  const std::string cmd = "python3 \"" STAIRSHOT_SOURCE_DIR "/tools/gen_campaign.py\" --check";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
}

// The base class copies the whole data tree for each test, and Load reads from that copy, so
// damage done by one test is gone for the next.
class BrokenCampaign : public ShippedDataCopy {
 protected:
  TableStatus Load(GameTables& t) { return GameDataLoader::LoadAll(dir_, t); }
};

TEST_F(BrokenCampaign, FaultsNameTheFileAndLineAndKeepTheDataHeldBefore) {
  const std::string header = "round,turn,enemyId,isSpecial,level,count,obstacle,bow\n";
  struct Case {
    std::string file, text, where;
  };
  // `where` goes as far as the fault can be pinned down: file and line for a row that is too
  // short, and the column too when one cell is wrong, as `:2:3:` for enemy 99. In map_enemies.csv
  // map 2 follows map 0, and the gap is reported at the id cell.
  const Case cases[] = {
      {"maps/map3/stage2.txt", header + "1,1,2,false,3,1,0,2~1\n2,1,2,false,3,1,0\n",
       "maps/map3/stage2.txt:3:"},
      {"maps/map3/stage2.txt", header + "1,1,99,false,3,1,0,2~1\n", "maps/map3/stage2.txt:2:3:"},
      {"maps/map3/stage2.txt", header + "1,1,2,false,3,1,0,2~30\n", "maps/map3/stage2.txt:2:8:"},
      {"maps/map3/stage2.txt", header + "1,1,2,false,3,1,0,8~0\n", "maps/map3/stage2.txt:2:8:"},
      {"enemies/enemy_4_levels.csv", "dame,hp\n1,2\n", "enemies/enemy_4_levels.csv:2:"},
      {"enemies/map_enemies.csv", "mapId,enemyIds\n0,0~1\n2,1\n", "enemies/map_enemies.csv:3:1:"},
      {"maps/spawn_maps.csv", "mapId,stageId,file\n0,0,maps/none.txt\n",
       "maps/spawn_maps.csv:2:3:"},
      {"maps/level_data.csv", "mapId,stageId,difficulty,goldReward,stageRewardList\n0,0,5,1,\n",
       "maps/level_data.csv:2:3:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The original bytes are read before the file is overwritten and written back at the end of
    // the round, so that each case has just one broken file.
    std::ifstream in(dir_ / c.file, std::ios::binary);
    const std::string original((std::istreambuf_iterator<char>(in)), {});
    Write(c.file, c.text);
    GameTables t;
    // The 42 is a marker: a failed load that had already replaced or emptied the tables would lose
    // it.
    t.campaign.listBossCollection = {42};
    const TableStatus status = Load(t);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error->ToString().rfind(c.where, 0), 0u) << status.error->ToString();
    EXPECT_EQ(t.campaign.listBossCollection, std::vector<int>{42});
    Write(c.file, original);
  }
  GameTables t;
  // A clean load at the end shows that the files were put back and that the faults came from the
  // cases alone.
  EXPECT_TRUE(Load(t).ok());
}

TEST_F(BrokenCampaign, MissingEnemyTableIsAFault) {
  // Enemy 7 stays in the enemy list and only its level table goes, so the load has to miss the
  // file by name.
  fs::remove(dir_ / CampaignLoader::EnemyLevelFile(7));
  GameTables t;
  const TableStatus status = Load(t);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error->file, "enemies/enemy_7_levels.csv");
}

TEST_F(BrokenCampaign, LevelsPastATableAreClampedWithAWarning) {
  // The level tables end at 59. The range 58~75 keeps its lower end and becomes 58~59, 80 turns
  // into 59~59, and level 9 in the third row fits as it is.
  Write("maps/map2/stage1.txt",
        "round,turn,enemyId,isSpecial,level,count,obstacle,bow\n"
        "1,1,3,false,58~75,1,0,1~0\n2,1,3,false,80,1,0,1~0\n3,1,8,true,9,1,1,1~0\n");
  LogCapture log;
  GameTables t;
  const TableStatus status = Load(t);
  ASSERT_TRUE(status.ok()) << status.error->ToString();
  const MapLevel& stage = t.campaign.listAllMap[1].listStage[0];
  EXPECT_EQ(stage.GetDataEnemyRound(0)->randomLevel, (engine::Vector2Int{58, 59}));
  EXPECT_EQ(stage.GetDataEnemyRound(1)->randomLevel, (engine::Vector2Int{59, 59}));
  // Two rows are lowered, yet one warning is expected, and it names the wave file.
  ASSERT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_NE(log.lines.back().text.find("maps/map2/stage1.txt"), std::string::npos);
}

TEST_F(BrokenCampaign, DamagedStarFileStopsTheStartAtItsLineAndColumn) {
  struct Case {
    std::string text;
    // Lines count from the first tier, as this file has no header. A row of three cells is faulted
    // at column 4, the first cell it lacks. The pair x:1 stops the load here, although
    // LoadMapStarReward by itself passes over such a pair.
    int line, column;
  } cases[] = {
      {"0,0,10,Resources:Gold:100,\n0,0,20\n1,0,10,Resources:Gold:1,\n", 2, 4},
      {"0,0,abc,Resources:Gold:100,\n", 1, 3},
      {"0,0,10,Resources:Gold,\n", 1, 4},
      {"0,0,10,Resources:Gold:1,x:1\n", 1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Each case replaces the whole file, so nothing has to be restored between them.
    Write(CampaignLoader::kStarReward, c.text);
    GameTables t;
    const TableStatus status = Load(t);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error->file, CampaignLoader::kStarReward);
    EXPECT_EQ(status.error->line, c.line);
    EXPECT_EQ(status.error->column, c.column);
  }
}

}  // namespace
