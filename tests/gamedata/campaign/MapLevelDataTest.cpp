/*
 * Checks the campaign's map data in memory: building maps from wave text, filling them with gold,
 * rewards, boss factors and star tiers, and answering questions about progress. Tests of the data
 * object start from Definitions, because rows for a map or stage that is not defined are skipped.
 * Progress lives apart from the definitions in a list of MapDataLevel that SetProgress only points
 * to, so that list must outlive the queries. The star reward tests share a fixture that also
 * captures the log, since that reader reports damage through a log line as well as its bool
 * result.
 */
#include <gtest/gtest.h>

#include "gamedata/MapLevelData.hpp"
#include "gamedata/campaign/CampaignTestUtil.hpp"

using campaign_test::LogCapture;
using engine::LogLevel;
using engine::Vector2;
using T = TypeLevelMap;

namespace {

// `maps` maps of `stages` stages, each stage one round of enemy 0.
MapLevelData Definitions(int maps, int stages) {
  // The first line of the wave text is taken as a header, so each stage ends up with one round.
  std::vector<SpawnMapList> lists(maps);
  for (auto& list : lists)
    for (int s = 0; s < stages; ++s)
      list.dataList.push_back({"header\n1,1,0,false,0,1,0,0\n", "stage.txt"});
  MapLevelData data;
  // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that returns
  // void.
  EXPECT_TRUE(data.LoadAllMapDataSpawn(lists, WaveCheck{}).ok());
  return data;
}

// Progress in which the given (difficulty, map, stage) records are complete.
struct Progress {
  // SetProgress takes this vector's address, so a Progress must stay alive while the data object
  // is queried.
  std::vector<MapDataLevel> maps;
  Progress& Done(T t, int map, int stage, int star = 0) {
    // Growing to map + 1 also creates the maps in between, with nothing recorded. Done(T::Hard, 2,
    // 4) after work on map 0 leaves an empty map 1.
    if (static_cast<int>(maps.size()) <= map) maps.resize(map + 1);
    // A record that UpdateDataState creates is complete from the start, so no separate step is
    // needed to mark it.
    maps[map].UpdateDataState(map, t, stage, star, 0, 0, 0);
    return *this;
  }
};

TEST(MapLevelData, LoadAllMapDataSpawnBuildsNamedMapsStagesAndStarLists) {
  MapLevelData data = Definitions(2, 3);
  ASSERT_EQ(data.NumberMap(), 2);
  EXPECT_EQ(data.listAllMap[1].name, "Map 1");
  ASSERT_EQ(data.listAllMap[1].listStage.size(), 3u);
  EXPECT_EQ(data.listAllMap[1].listStage[2].stageId, 2);
  EXPECT_EQ(data.listAllMap[1].listStage[2].RoundCount(), 1);
  // There is one star list per difficulty in the order of the enum, which lets the difficulty
  // number serve as the index.
  ASSERT_EQ(data.listAllMap[0].listStarReward.size(), 3u);
  for (int d = 0; d < 3; ++d)
    EXPECT_EQ(data.listAllMap[0].listStarReward[d].typeDifficult, static_cast<T>(d));

  // A broken wave file names itself and keeps the maps held before.
  std::vector<SpawnMapList> broken(1);
  broken[0].dataList.push_back({"h\n1,1,0,false,0,1,0\n", "maps/map1/stage1.txt"});
  const TableStatus s = data.LoadAllMapDataSpawn(broken, WaveCheck{});
  ASSERT_FALSE(s.ok());
  // rfind with position 0 can match only at the very start, so this asks whether the message
  // begins with the file and line.
  EXPECT_EQ(s.error->ToString().rfind("maps/map1/stage1.txt:2:", 0), 0u) << s.error->ToString();
  EXPECT_EQ(data.NumberMap(), 2);
}

TEST(MapLevelData, LoadLevelDataNamesStagesAndFillsRewards) {
  MapLevelData data = Definitions(2, 3);
  const TableStatus status = data.LoadLevelData(
      "mapId,stageId,difficulty,goldReward,stageRewardList\n"
      "0,2,0,40,\n"
      "0,2,1,,Resources:Gem:5~Resources:SpinTicket:1\n"
      "1,0,2,90,Accessory:3:1\n"
      "2,0,0,10,\n"    // map past the definitions: skipped
      "0,3,0,10,\n");  // stage past the map: skipped
  ASSERT_TRUE(status.ok()) << status.error->ToString();
  const MapLevel* stage = data.GetStage(0, 2);
  // Names count stages from 1, so stage 2 is called 3 while its stageId stays 2. Both a Normal and
  // a Hard row touch this stage, and the Hard name is the one it ends with.
  EXPECT_EQ(stage->name, "Stage Hard_3");
  EXPECT_EQ(stage->stageId, 2);
  EXPECT_EQ(data.GetStageByIdAndType(0, 2, T::Normal)->rwGold, 40);
  const StageData* hard = data.GetStageByIdAndType(0, 2, T::Hard);
  // The Hard row leaves its gold cell blank, which reads as 0 and not as the Normal row's 40.
  EXPECT_EQ(hard->rwGold, 0);
  ASSERT_EQ(hard->stageRewardList.size(), 2u);
  EXPECT_EQ(hard->stageRewardList[1], Item(TypeResourcesValue::SpinTicket, 1));
  EXPECT_EQ(data.GetStage(1, 0)->name, "Stage Nightmare_1");
  EXPECT_EQ(data.GetStageByIdAndType(1, 0, T::Nightmare)->stageRewardList[0],
            Item(TypeResources::Accessory, 3, 1));
  // T::None names no stage data, so the answer is null although stage 0 of map 0 exists.
  EXPECT_EQ(data.GetStageByIdAndType(0, 0, T::None), nullptr);

  struct Bad {
    const char* row;
    int column;
  };
  // A negative map id is a fault at its cell, whereas an id past the last map is only skipped, as
  // in the load above. Columns count from 1.
  const Bad bad[] = {{"0,1,3,10,", 3},   // difficulty outside 0..2
                     {"0,1,0,ten,", 4},  // gold not a number
                     {"0,1,0,10,Gold:5", 5},
                     {"-1,1,0,10,", 1}};
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.row);
    const TableStatus s = data.LoadLevelData(
        std::string("mapId,stageId,difficulty,goldReward,stageRewardList\n") + b.row + "\n");
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error->line, 2);
    EXPECT_EQ(s.error->column, b.column);
  }
}

TEST(MapLevelData, BossPropertiesPerMapAndTheCurrentMapsFactors) {
  MapLevelData data = Definitions(2, 1);
  // Map 5 lies past the two defined maps, and its row must be skipped without failing the load.
  ASSERT_TRUE(data.LoadBossProperties("increaseHP,increaseDamage,increaseAccuracyRate,mapId\n"
                                      "1.5,1.2,0.9~0.8,0\n"
                                      "2,1.3,0.6,1\n"
                                      "2.5,1.4,0.7~0.75,1\n"
                                      "9,9,1,5\n")
                  .ok());
  // GetBossPropertiesData() has no map argument and answers for processingMapId, so this must be
  // set first. Moving it to 2, one past the last map, gives null below.
  data.processingMapId = 1;
  const BossPropertiesFollowMap* boss = data.GetBossPropertiesData();
  ASSERT_NE(boss, nullptr);
  EXPECT_FLOAT_EQ(boss->increaseHP, 2.5f);  // the later row wins
  EXPECT_EQ(boss->increaseAccuracyAndMaxRate, (Vector2{0.7f, 0.75f}));
  EXPECT_EQ(data.listAllMap[0].bossProperties.increaseAccuracyAndMaxRate, (Vector2{0.9f, 0.8f}));
  data.processingMapId = 2;
  EXPECT_EQ(data.GetBossPropertiesData(), nullptr);
  EXPECT_FALSE(
      data.LoadBossProperties("increaseHP,increaseDamage,increaseAccuracyRate,mapId\n1,1,a~b,0\n")
          .ok());
}

TEST(MapLevelData, CurrentStageGoldAndVideoGold) {
  MapLevelData data = Definitions(2, 3);
  ASSERT_TRUE(data.LoadLevelData("mapId,stageId,difficulty,goldReward,stageRewardList\n"
                                 "1,2,0,40,\n1,2,1,75,\n")
                  .ok());
  data.processingMapId = 1;
  data.processingStageId = 2;
  data.processingDifficulty = T::Hard;  // the Normal gold is paid whatever the difficulty
  EXPECT_EQ(data.GetStage(), data.GetStage(1, 2));
  EXPECT_EQ(data.GetStageGoldReward(), 40);
  // The result of 100 is two and a half times the 40 gold of the Normal row.
  EXPECT_EQ(data.GetCurrentGoldWhenSeeVideo(), 100);
  // Map 1 has stages 0 to 2. Stage 7 gives a null stage, and the gold query must turn that into 0.
  data.processingStageId = 7;
  EXPECT_EQ(data.GetStage(), nullptr);
  EXPECT_EQ(data.GetStageGoldReward(), 0);
  data.mapIdSelected = 3;
  data.stageIdSelected = 4;
  // Map 3 and stage 4 combine as 3 * 10 + 4. The selected ids are used here, not the processing
  // ones, and they need not exist: only two maps are defined.
  EXPECT_EQ(data.GetLevelMap(), 34);
}

TEST(MapDataLevel, UpdateDataStateKeepsTheBestStarAndConvertsSeconds) {
  MapDataLevel map;
  // After the star come the clear time and the best time in seconds, then the gold. 125 seconds is
  // kept as minutes and seconds, 125 / 60 = 2 with 5 left over.
  map.UpdateDataState(0, T::Normal, 4, 2, 125, 61, 30);
  // The pointer leads into the map's own list and is read again after each update of stage 4,
  // which rewrites that record in place. It must not be used once another Normal record is added,
  // because the list may then move.
  const MapDataState* s = map.GetStageById(T::Normal, 4);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->complete);
  EXPECT_EQ(s->clearTime, (Vector2{2, 5}));
  EXPECT_EQ(s->bestTime, (Vector2{1, 1}));

  map.listDataState[0].complete = false;  // an update does not touch completion
  // One star is fewer than the two held, so the star stays. Times and gold are overwritten even by
  // worse values: the best time goes from 61 to 125 seconds.
  map.UpdateDataState(0, T::Normal, 4, 1, 59, 125, 80);
  ASSERT_EQ(map.listDataState.size(), 1u);
  EXPECT_EQ(s->star, 2);
  EXPECT_EQ(s->clearTime, (Vector2{0, 59}));
  EXPECT_EQ(s->bestTime, (Vector2{2, 5}));
  EXPECT_EQ(s->gold, 80);
  EXPECT_FALSE(s->complete);
  map.UpdateDataState(0, T::Normal, 4, 3, 0, 0, 0);
  EXPECT_EQ(s->star, 3);

  // Each difficulty records in its own list; the unread ones fall back to Normal's.
  map.UpdateDataState(0, T::Hard, 1, 1, 0, 0, 0);
  map.UpdateDataState(0, T::Nightmare, 2, 1, 0, 0, 0);
  map.UpdateDataState(0, T::None, 3, 1, 0, 0, 0);
  EXPECT_EQ(map.listDataStateHard.size(), 1u);
  EXPECT_EQ(map.listDataStateNightMate.size(), 1u);
  // The two records are stage 4 from Normal and stage 3, which was given as None.
  EXPECT_EQ(map.listDataState.size(), 2u);
  EXPECT_TRUE(map.listDataStateExtems.empty() && map.listDataStateHell.empty() &&
              map.listDataEasy.empty());
  EXPECT_TRUE(map.CheckCompelte(T::Nightmare, 2));
  // Stage 2 was done on Nightmare only, and that does not count for the easier Hard.
  EXPECT_FALSE(map.CheckCompelte(T::Hard, 2));
}

TEST(MapLevelData, CompletionAndUnlocking) {
  MapLevelData data = Definitions(3, 10);
  Progress p;
  // Map 0 gets all ten Normal stages and map 2 a single Hard one, so map 1 exists in the progress
  // but has no records.
  for (int s = 0; s < 10; ++s) p.Done(T::Normal, 0, s);
  p.Done(T::Hard, 2, 4);
  data.SetProgress(&p.maps);

  struct Case {
    const char* name;
    bool value, expected;
  };
  // The queries run while this array is being built, so SetProgress has to come before it.
  const Case cases[] = {
      {"map 0 Normal complete", data.IsCompletedMap(T::Normal, 0), true},
      {"map 0 Hard not complete", data.IsCompletedMap(T::Hard, 0), false},
      {"None counts as complete", data.IsCompletedMap(T::None, 5), true},
      {"map past the progress", data.IsCompletedMap(T::Normal, 4), false},
      {"next map's first stage opens", data.IsUnlocked(T::Normal, 1, 0), true},
      {"but not its second", data.IsUnlocked(T::Normal, 1, 1), false},
      {"map 2 stage 0 needs map 1 done", data.IsUnlocked(T::Normal, 2, 0), false},
      {"Hard first stages are open", data.IsUnlocked(T::Hard, 1, 0), true},
      {"stage after a complete one", data.IsUnlocked(T::Hard, 2, 5), true},
      {"a complete stage itself", data.IsUnlocked(T::Hard, 2, 4), true},
      {"two past a complete one", data.IsUnlocked(T::Hard, 2, 6), false},
      {"completed stage", data.IsCompletedStage(T::Hard, 2, 4), true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;

  EXPECT_EQ(data.GetLevelMapMaxPass(2, 4), T::Hard);
  // Nothing was passed on this stage, yet the answer is Normal. Normal is therefore no proof that
  // a stage was passed.
  EXPECT_EQ(data.GetLevelMapMaxPass(2, 3), T::Normal);
  EXPECT_EQ(data.GetLevelMapMaxUnlock(2, 5), T::Hard);
  EXPECT_EQ(data.GetLevelMapMaxUnlock(1, 0), T::Nightmare);
  // For unlocking, a stage that is open on no difficulty gives None, unlike GetLevelMapMaxPass,
  // which falls back to Normal.
  EXPECT_EQ(data.GetLevelMapMaxUnlock(1, 3), T::None);
}

TEST(MapLevelData, WithoutAnyProgress) {
  // SetProgress is not called, so the queries below must cope without a list. Hard's first stage
  // on map 3 is still open, while Normal's waits for the map before it.
  MapLevelData data = Definitions(4, 10);
  EXPECT_TRUE(data.IsUnlocked(T::Hard, 3, 0));
  EXPECT_TRUE(data.IsUnlocked(T::Normal, 0, 0));
  EXPECT_FALSE(data.IsUnlocked(T::Normal, 3, 0));
  EXPECT_FALSE(data.IsCompletedMap(T::Normal, 0));
  EXPECT_EQ(data.GetMapDataLevel(0), nullptr);
  EXPECT_EQ(data.GetMapStar(), 0);
  EXPECT_EQ(data.GetMapStar(0, T::Normal), 0);
  EXPECT_EQ(data.GetmapDataState(T::Normal, 0, 0), nullptr);
}

TEST(MapLevelData, MapsOfAnotherLengthCompleteOnTheirLastStage) {
  MapLevelData data = Definitions(2, 4);
  Progress p;
  // Only stage 3 gets a record, the last of four. Completion of a map therefore rests on its last
  // stage, whatever its length, and not on a count of finished stages.
  p.Done(T::Normal, 0, 3);
  data.SetProgress(&p.maps);
  EXPECT_TRUE(data.IsCompletedMap(T::Normal, 0));
  EXPECT_TRUE(data.IsUnlocked(T::Normal, 1, 0));
}

TEST(MapLevelData, StarsCountByRecordCount) {
  MapLevelData data = Definitions(2, 10);
  Progress p;
  p.Done(T::Normal, 0, 0, 3).Done(T::Normal, 0, 5, 2);
  p.Done(T::Hard, 0, 0, 1).Done(T::Hard, 0, 1, 2);
  p.Done(T::Nightmare, 1, 0, 3);
  data.SetProgress(&p.maps);
  EXPECT_EQ(data.GetMapStar(0, 5, T::Normal), 2);
  EXPECT_EQ(data.GetMapStar(0, 6, T::Normal), 0);
  EXPECT_EQ(data.GetMapStar(0, T::Normal), 3);  // stage 5 is past the two records
  EXPECT_EQ(data.GetMapStar(0, T::Hard), 3);
  // Normal gives 3 and Hard 1 + 2, which makes 6 for map 0. The grand total below adds the 3 stars
  // that map 1 has on Nightmare.
  EXPECT_EQ(data.GetMapStar(0), 6);
  EXPECT_EQ(data.GetMapStar(1), 3);
  EXPECT_EQ(data.GetMapStar(), 9);
  EXPECT_EQ(data.GetMapStar(7, T::Normal), 0);
}

TEST(MapLevelData, GetmapDataStateMatchesTheStagesId) {
  MapLevelData data = Definitions(1, 3);
  data.listAllMap[0].listStage[1].stageId = 2;  // the level data may renumber a stage
  Progress p;
  p.Done(T::Normal, 0, 1, 1).Done(T::Normal, 0, 2, 3);
  data.SetProgress(&p.maps);
  ASSERT_NE(data.GetmapDataState(T::Normal, 0, 1), nullptr);
  // Index 1 now leads to the stage with id 2, and so to the record with three stars.
  EXPECT_EQ(data.GetmapDataState(T::Normal, 0, 1)->star, 3);
  EXPECT_EQ(data.GetmapDataState(T::Normal, 0, 3), nullptr);
  EXPECT_EQ(data.GetmapDataState(T::Normal, 1, 0), nullptr);
  // GetDataStage takes the number as the stage id itself, so the same 1 finds the record with one
  // star.
  EXPECT_EQ(data.GetDataStage(T::Normal, 0, 1)->star, 1);
}

TEST(MapLevelData, DoneLevelStateGameGrowsTheProgressAndLogsTheStage) {
  // Only lines logged while the capture is alive are collected, so it is created before the call
  // under test.
  LogCapture log;
  MapLevelData data = Definitions(3, 10);
  // No profile yet: the manager keeps a list of its own.
  data.DoneLevelStateGame(T::Normal, 2, 4, 0, 0, 0, 0);
  ASSERT_NE(data.listDataMapLevel, nullptr);
  // Map 2 needs index 2, so the list grows to three entries, the first two empty.
  EXPECT_EQ(data.listDataMapLevel->size(), 3u);
  EXPECT_TRUE(data.IsCompletedStage(T::Normal, 2, 4));
  ASSERT_FALSE(log.lines.empty());
  EXPECT_EQ(log.lines.front().text, "Info : Stage ID : 4");

  // A profile's list is used as it is, and written into.
  std::vector<MapDataLevel> profile(1);
  data.SetProgress(&profile);
  data.DoneLevelStateGame(T::Normal, 1, 0, 2, 70, 70, 15);
  ASSERT_EQ(profile.size(), 2u);
  EXPECT_EQ(profile[1].listDataState.at(0).star, 2);
  // That stage was completed in the manager's own list. Switching to a profile does not carry
  // earlier progress over.
  EXPECT_FALSE(data.IsCompletedStage(T::Normal, 2, 4));

  // Moving the manager's state keeps its own list reachable.
  MapLevelData fresh = Definitions(1, 1);
  fresh.DoneLevelStateGame(T::Hard, 0, 0, 1, 0, 0, 0);
  MapLevelData moved = std::move(fresh);
  EXPECT_TRUE(moved.IsCompletedStage(T::Hard, 0, 0));
}

TEST(MapLevelData, TypeMapIndexFollowsTheDifficultyList) {
  EXPECT_EQ(MapLevelData::GetTypeMapIndex(T::Normal), 0);
  EXPECT_EQ(MapLevelData::GetTypeMapIndex(T::Hard), 1);
  EXPECT_EQ(MapLevelData::GetTypeMapIndex(T::Nightmare), 2);
  // None shares index 0 with Normal, so an index alone does not tell the two apart.
  EXPECT_EQ(MapLevelData::GetTypeMapIndex(T::None), 0);
}

// Each test gets fresh maps, so tiers loaded by one cannot appear in another. The log is declared
// after the data and thus captures nothing from Definitions.
class StarRewardFile : public testing::Test {
 protected:
  MapLevelData data = Definitions(2, 10);
  LogCapture log;
  // The indices are used as they come, so a test stays within the two maps and three difficulties.
  const std::vector<ItemMapStarReward>& Tiers(int map, int difficulty) {
    return data.listAllMap[map].listStarReward[difficulty].itemStarRewardList;
  }
};

TEST_F(StarRewardFile, ReadsTiersWithItemsAndAccessoryPairs) {
  EXPECT_TRUE(data.LoadMapStarReward(
      "0,0,10,Resources:Gold:100~Resources:Gem:5,\r\n"
      "0,0,20,Resources:Gem:9~~Resources:Gold:1,3:1;; x:2;4:y;5:2:1;6:2\n"
      "1,2,30,,0:4\n"
      "5,0,10,Resources:Gold:1,\n"   // map past the definitions: skipped
      "0,3,10,Resources:Gold:1,\n",  // difficulty past the star lists: skipped
      "star.txt"));
  ASSERT_EQ(Tiers(0, 0).size(), 2u);
  EXPECT_EQ(Tiers(0, 0)[0].starRequired, 10);
  EXPECT_EQ(Tiers(0, 0)[0].rewardList, (std::vector<Item>{Item(TypeResourcesValue::Gold, 100),
                                                          Item(TypeResourcesValue::Gem, 5)}));
  // Items stop at the first empty piece; only well-formed accessory pairs count.
  EXPECT_EQ(Tiers(0, 0)[1].rewardList, (std::vector<Item>{Item(TypeResourcesValue::Gem, 9),
                                                          Item(TypeResources::Accessory, 3, 1),
                                                          Item(TypeResources::Accessory, 6, 2)}));
  ASSERT_EQ(Tiers(1, 2).size(), 1u);
  EXPECT_EQ(Tiers(1, 2)[0].rewardList, (std::vector<Item>{Item(TypeResources::Accessory, 0, 4)}));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);

  // The save record has one entry per tier, numbered by position and not yet complete. Map 0 has
  // no Hard tiers here, so that list is empty.
  const StarRewardDataSave save = data.CreateStarRewardDataSave(0, T::Normal);
  ASSERT_EQ(save.listStarRewardInfoByIndex.size(), 2u);
  EXPECT_EQ(save.listStarRewardInfoByIndex[1]._indexGetReward, 1);
  EXPECT_FALSE(save.listStarRewardInfoByIndex[1]._isComplete);
  EXPECT_TRUE(data.CreateStarRewardDataSave(0, T::Hard).listStarRewardInfoByIndex.empty());
}

TEST_F(StarRewardFile, CorruptedLineStopsWithAMessageAndKeepsEarlierTiers) {
  // The second line lacks its last comma and so has four cells, not five; the accessory cell must
  // be present even when empty. The third line is sound but comes after the stop, so it adds
  // nothing.
  EXPECT_FALSE(data.LoadMapStarReward(
      "0,0,10,Resources:Gold:100,\n0,0,20,Resources:Gem:5\n0,0,30,Resources:Gem:9,\n",
      "maps/star_reward.txt"));
  ASSERT_EQ(Tiers(0, 0).size(), 1u);
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(log.lines.back().text, "Error : File:maps/star_reward.txt corrupted");

  // Numbers or items that do not read are damage too.
  for (const char* bad : {"0,0,x,Resources:Gold:1,", "0,0,10,Gold:1,"}) {
    MapLevelData other = Definitions(1, 1);
    EXPECT_FALSE(other.LoadMapStarReward(std::string(bad) + "\n", "s"));
  }
}

TEST_F(StarRewardFile, BlankOrOneFieldLineEndsQuietly) {
  // In both texts a sound tier follows the line that ends the reading and must not be loaded. The
  // two loads use different difficulties, so each list shows the result of its own text.
  EXPECT_TRUE(data.LoadMapStarReward("0,0,10,Resources:Gold:100,\n\n0,0,20,Resources:Gem:5,\n",
                                     "star.txt"));
  EXPECT_TRUE(data.LoadMapStarReward("0,1,10,Resources:Gold:1,\nend\n0,1,20,Resources:Gold:1,\n",
                                     "star.txt"));
  // This tier survives the second load, so a load does not empty the lists it finds.
  EXPECT_EQ(Tiers(0, 0).size(), 1u);
  EXPECT_EQ(Tiers(0, 1).size(), 1u);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
