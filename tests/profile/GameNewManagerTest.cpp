// The data manager: first launch, reloads, resets, campaign progress and recovery.
#include <gtest/gtest.h>

#include "ProfileFixture.hpp"
#include "foundation/EventDispatcher.hpp"

namespace {

using engine::PlayerPrefs;

// Each test starts from the fixture's empty store and small tables. The fixture does not call
// StartUp, so a test that needs a profile calls it first.
class GameNewManagerTest : public ProfileFixture {
 protected:
  // Parses the profile from the store on every call, so a check on the result proves that a change
  // was saved. A change made only in dataPlayerCreated does not show here.
  DataCreatePlayer StoredProfile() { return ProfileStore::LoadDataCreatePlayer(); }
};

TEST_F(GameNewManagerTest, FirstLaunchGivesHeroZeroAndTheFirstBow) {
  Manager().StartUp();
  DataCreatePlayer stored = StoredProfile();
  // Must stop the test on failure, because the next lines index element 0.
  ASSERT_EQ(stored.listPlayerCreated.size(), 1u);
  EXPECT_EQ(stored.listPlayerCreated[0].idPlayer, 0);
  EXPECT_EQ(stored.listPlayerCreated[0].indexCreate, 0);
  EXPECT_EQ(stored.listPlayerCreated[0].namePlayer, "Pip");
  ASSERT_EQ(stored.bowHeroCreateList.size(), 1u);
  // The fixture's bow table holds bow 3 at entry 0, so 3 here proves that the bow id was taken
  // from the table and not the entry's position.
  EXPECT_EQ(stored.bowHeroCreateList[0].bowId, 3);
  // The fallback of -1 tells a missing key from a stored hero 0.
  EXPECT_EQ(PlayerPrefs::GetInt("HeroId1", -1), 0);
  EXPECT_TRUE(stored.isHasDataAccount);
  EXPECT_EQ(Manager().dataPlayerCreated->mapDiffToSaveList.size(), 8u);
  DataPlayer hero = ProfileStore::LoadDataPlayer(0);
  EXPECT_EQ(hero.namePlayer, "Pip");
  EXPECT_EQ(hero.itemWeapon.id, 0);
  EXPECT_EQ(hero.listDataPowerUpMap.size(), 4u);
  // Starting amounts in id order.
  ASSERT_EQ(stored.inventoryNew.resources.size(), 8u);
  // 500 and 10 come from the fixture's starting gold and gems. _gold below must carry the same
  // amount as the entry at index 0.
  EXPECT_EQ(stored.inventoryNew.resources[0].value, 500);
  EXPECT_EQ(stored.inventoryNew.resources[1].value, 10);
  EXPECT_EQ(stored._gold, 500);

  // The loading screen's own first-launch call must not add a second hero or bow.
  Manager().LoadFirstTime();
  EXPECT_EQ(Manager().dataPlayerCreated->NumberSlotCreated(), 1);
  EXPECT_EQ(Manager().dataPlayerCreated->NumberBowSlotCreated(), 1);

  EXPECT_EQ(Manager().SelectedHeroId(), 0);
  EXPECT_EQ(Manager().SelectedBowId(), 3);
  EXPECT_EQ(Manager().SelectedBowLevel(), 0);
}

TEST_F(GameNewManagerTest, ASecondLaunchLoadsTheProfileWithoutNewSlotsOrStartingAmounts) {
  Manager().StartUp();
  // The gold has to be in the store before Relaunch drops everything in memory. The expected total
  // is 500 + 250 = 750; granting the starting amounts again would change it.
  Store().AddResource(TypeResources::Resources, 0, 250, true);
  Manager().CreateHero(1, "Wren");
  Manager().SetHeroId1(0);
  Relaunch();
  Manager().StartUp();
  DataCreatePlayer& p = *Manager().dataPlayerCreated;
  EXPECT_EQ(p.NumberSlotCreated(), 2);
  EXPECT_EQ(p.NumberBowSlotCreated(), 1);
  EXPECT_EQ(Store().GetResourceGold(), 750);
  // GetHeroIndex goes from hero id to slot index and GetHeroId goes back. Wren is hero 1 in slot
  // 1. Hero 7 has no slot and slot 2 does not exist, so both lookups give -1.
  EXPECT_EQ(Manager().GetHeroIndex(1), 1);
  EXPECT_EQ(Manager().GetHeroId(1), 1);
  EXPECT_EQ(Manager().GetHeroIndex(7), -1);
  EXPECT_EQ(Manager().GetHeroId(2), -1);
  // A hero without a slot is the detached placeholder, never added.
  DataCreatePlayerInfo* none = Manager().GetDataCreatePlayerInfo(5);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->idPlayer, 99);
  EXPECT_EQ(p.NumberSlotCreated(), 2);
  EXPECT_TRUE(Manager().TakeNotices().empty());
}

TEST_F(GameNewManagerTest, SetNewMissionAdvancesWithinAndAcrossMapsAndStopsAtTheLastMap) {
  Manager().StartUp();
  DataCreatePlayer& p = *Manager().dataPlayerCreated;
  // The listener below holds a reference to this local, so it must not be called once the test
  // body has ended.
  int posted = 0;
  EventDispatcher::Instance()->RegisterListener(
      EventID::UpdateMission, [&](engine::Component*, const std::any&) { ++posted; });
  // map and mission are the position before the call and value is the argument of SetNewMission.
  // saves tells whether the call must store the profile and post its event, once each, or do
  // neither.
  struct Case {
    int map, mission, value, wantMap, wantMission;
    bool saves;
  };
  // Stages run from 0 to 9, so a value of 10 means the map is finished: from map 2, stage 9, it
  // leads to map 3, stage 0. From stage 5 a value of 3 lies behind the player and changes nothing.
  const Case cases[] = {
      {0, 0, 1, 0, 1, true},  {0, 5, 3, 0, 5, false},  // not past the current stage
      {2, 9, 10, 3, 0, true}, {6, 9, 10, 7, 0, true},
      {7, 9, 10, 7, 0, true},  // the last map starts over at its first stage
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.map) + "/" + std::to_string(c.mission) + " <- " +
                 std::to_string(c.value));
    p.currentMap = c.map;
    p.currentMission = c.mission;
    // Both counters keep growing over the whole table, so each case compares against its own
    // starting values.
    int saves = Manager().profileSaves(), events = posted;
    Manager().SetNewMission(c.value);
    EXPECT_EQ(p.currentMap, c.wantMap);
    EXPECT_EQ(p.currentMission, c.wantMission);
    EXPECT_EQ(Manager().profileSaves() - saves, c.saves ? 1 : 0);
    EXPECT_EQ(posted - events, c.saves ? 1 : 0);
    // A refused call writes nothing. The store then still holds the stage of the case before, and
    // the checks below would compare against the wrong one.
    if (!c.saves) continue;
    DataCreatePlayer stored = StoredProfile();
    EXPECT_EQ(stored.currentMap, c.wantMap);
    EXPECT_EQ(stored.currentMission, c.wantMission);
    // The stage reached is recorded complete in the stored progress.
    ASSERT_GT(stored.listDataMap.size(), static_cast<size_t>(c.wantMap));
    const MapDataState* s =
        stored.listDataMap[c.wantMap].GetStageById(TypeLevelMap::Normal, c.wantMission);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->complete);
    MapLevelManager* maps = MapLevelManager::Instance();
    // The map manager must point at the same stage as the profile after each accepted step.
    EXPECT_EQ(maps->data.processingMapId, c.wantMap);
    EXPECT_EQ(maps->data.processingStageId, c.wantMission);
  }
}

TEST_F(GameNewManagerTest, OnStageWonPaysTheWonStagesNormalGoldAndSavesEverything) {
  Manager().StartUp();
  DataCreatePlayer& p = *Manager().dataPlayerCreated;
  p.currentMap = 1;
  p.currentMission = 4;
  // The fixture pays 100 * 1 + 4 + 1 = 105 for stage 4 of map 1 in Normal.
  EXPECT_EQ(Manager().GetStageGoldReward(), 105);
  // The reward has to be worked out before the stage advances: stage 5 would already pay 106.
  EXPECT_EQ(Manager().OnStageWon(), 105);
  // The win has moved the player to stage 5, and the floor counts from 1 across maps: 1 * 10 + 5 +
  // 1 = 16.
  EXPECT_EQ(Manager().GetFloorLevelOnUI(), 16);
  // 500 starting gold plus the 105 just paid. The stored _gold below must show the same sum.
  EXPECT_EQ(Store().GetResourceGold(), 605);
  DataCreatePlayer stored = StoredProfile();
  EXPECT_EQ(stored.currentMission, 5);
  EXPECT_EQ(stored._gold, 605);
}

TEST_F(GameNewManagerTest, DuplicateStageRecordsAreRemovedAtLoadAndTheRepairIsStored) {
  Manager().StartUp();
  // Drops the running manager before the store is edited by hand, so that its own copy of the
  // profile is not the one the next StartUp works with.
  Relaunch();
  DataCreatePlayer stored = StoredProfile();
  // Makes sure that maps 0 and 1 have an entry, since both are indexed below.
  stored.listDataMap.resize(2);
  for (int id : {1, 2, 1, 3, 2}) {
    MapDataState s;
    s.stageID = id;
    // The first record of stage 1 gets 1 star, as the list is still empty then, and the second
    // gets 3. The star count thus tells later which of the two was kept.
    s.star = id == 1 && !stored.listDataMap[1].listDataStateHard.empty() ? 3 : 1;
    stored.listDataMap[1].listDataStateHard.push_back(s);
  }
  // Two default records carry the same stage id, so they count as duplicates and one must go.
  stored.listDataMap[0].listDataStateHell = {MapDataState{}, MapDataState{}};
  ASSERT_TRUE(ProfileStore::SaveUserData(stored));
  PlayerPrefs::DeleteKey("dataPlayerObscured0");  // shows the hero is written again

  Manager().StartUp();
  const auto& hard = Manager().dataPlayerCreated->listDataMap[1].listDataStateHard;
  // The ids 1, 2, 1, 3, 2 shrink to 1, 2, 3: later repeats are dropped and the order of first
  // appearance stays.
  ASSERT_EQ(hard.size(), 3u);
  EXPECT_EQ(hard[0].stageID, 1);
  EXPECT_EQ(hard[0].star, 1) << "the first record of a stage stays";
  EXPECT_EQ(hard[1].stageID, 2);
  EXPECT_EQ(hard[2].stageID, 3);
  EXPECT_EQ(Manager().dataPlayerCreated->listDataMap[0].listDataStateHell.size(), 1u);
  EXPECT_TRUE(PlayerPrefs::HasKey("dataPlayerObscured0"));
  // Reads the store again, because a repair made only in memory would come back as duplicates at
  // the next launch.
  EXPECT_EQ(StoredProfile().listDataMap[1].listDataStateHard.size(), 3u);
  // The map manager reads this very list.
  EXPECT_EQ(MapLevelManager::Instance()->data.listDataMapLevel,
            &Manager().dataPlayerCreated->listDataMap);
}

TEST_F(GameNewManagerTest, RatioGoldUsesTheLimitedMultiplierUntilItExpires) {
  Manager().StartUp();
  DataCreatePlayer& p = *Manager().dataPlayerCreated;
  EXPECT_EQ(Manager().GetRatioGold(), 1);
  p.SetRatioGold(0);
  p.SetRatioGold(1);
  EXPECT_EQ(p.ratioGold, 1);

  // The multiplier lives in the profile, but its expiry date is a separate key in the store
  // holding a TimeInGame as JSON. The test writes that key itself, first with a date far ahead and
  // then with one long past.
  p.SetLimitedRatioGold(3);
  ASSERT_TRUE(PlayerPrefs::SetString(DataCreatePlayer::kExpiryGoldKey,
                                     engine::ToJson(TimeInGame(9000, 1, 1, 0, 0, 0))));
  EXPECT_EQ(Manager().GetRatioGold(), 3);
  EXPECT_TRUE(PlayerPrefs::HasKey(DataCreatePlayer::kExpiryGoldKey));

  ASSERT_TRUE(PlayerPrefs::SetString(DataCreatePlayer::kExpiryGoldKey,
                                     engine::ToJson(TimeInGame(2001, 1, 1, 0, 0, 0))));
  // GetRatioGold does more than read. When it finds the date past, it sets the limited multiplier
  // back to 1, deletes the date and saves the profile once.
  int saves = Manager().profileSaves();
  EXPECT_EQ(Manager().GetRatioGold(), 1);
  EXPECT_EQ(p.limitedRatioGold, 1);
  EXPECT_FALSE(PlayerPrefs::HasKey(DataCreatePlayer::kExpiryGoldKey));
  EXPECT_EQ(Manager().profileSaves(), saves + 1);
  EXPECT_EQ(StoredProfile().limitedRatioGold, 1);

  // A permanent multiplier of 2 still counts; without an expiry date a limited one stays.
  p.SetRatioGold(2);
  EXPECT_EQ(Manager().GetRatioGold(), 2);
  // No expiry date is stored for this one, so it counts without a time limit.
  p.SetLimitedRatioExp(4);
  EXPECT_EQ(Manager().GetRatioExp(), 4);
}

TEST_F(GameNewManagerTest, AnUnreadableProfileIsKeptAsideAndThePlayerToldOnce) {
  Manager().StartUp();
  // Raises the gold to 1500, so that falling back to the default of 500 can be told from a profile
  // that survived.
  Store().AddResource(TypeResources::Resources, 0, 1000, true);
  // The stored text is plain JSON. Its first 200 characters end before the object is closed, so it
  // can no longer be parsed.
  const std::string broken = Text(ProfileStore::kDataCreatePlayerKey).substr(0, 200);
  ASSERT_TRUE(PlayerPrefs::SetString(ProfileStore::kDataCreatePlayerKey, broken));
  Relaunch();
  Manager().StartUp();
  // The unreadable text must be kept byte for byte under the key with ".corrupt" added, before
  // defaults take its place.
  EXPECT_EQ(Text(std::string(ProfileStore::kDataCreatePlayerKey) + ".corrupt"), broken);
  EXPECT_TRUE(Manager().corruptDataFound());
  // TakeNotices hands the list over and empties it, which is why a second call finds nothing.
  std::vector<std::string> notices = Manager().TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], GameNewManager::kCorruptNotice);
  EXPECT_TRUE(Manager().TakeNotices().empty());
  EXPECT_FALSE(errors.empty());
  // Defaults, but still a player with a hero and a bow.
  EXPECT_EQ(Store().GetResourceGold(), 500);
  EXPECT_EQ(Manager().dataPlayerCreated->NumberSlotCreated(), 1);
  EXPECT_EQ(Manager().dataPlayerCreated->NumberBowSlotCreated(), 1);
  EXPECT_NE(Manager().currentDataPlayer(), nullptr);

  // The launch above has stored a readable profile, so this one must load it without a new notice
  // or a second hero.
  Relaunch();
  Manager().StartUp();
  EXPECT_FALSE(Manager().corruptDataFound());
  EXPECT_TRUE(Manager().TakeNotices().empty());
  EXPECT_EQ(Manager().dataPlayerCreated->NumberSlotCreated(), 1);
}

TEST_F(GameNewManagerTest, AnUnreadableAccountOrHeroDoesNotCostTheProfile) {
  Manager().StartUp();
  Store().AddResource(TypeResources::Resources, 0, 1000, true);
  // The key is still present and only its text is cut short. That must be told from an absent key,
  // which resets the whole profile.
  ASSERT_TRUE(PlayerPrefs::SetString(ProfileStore::kDataAccountKey, "{\"betData\":"));
  ASSERT_TRUE(PlayerPrefs::SetString("dataPlayerObscured0", "nope"));
  Relaunch();
  Manager().StartUp();
  EXPECT_EQ(Store().GetResourceGold(), 1500) << "a broken account is not a missing one";
  // Two records are broken, yet the player gets a single notice.
  EXPECT_EQ(Manager().TakeNotices().size(), 1u);
  EXPECT_EQ(Text("dataPlayerObscured0.corrupt"), "nope");
  DataPlayer hero = ProfileStore::LoadDataPlayer(0);
  EXPECT_EQ(hero.namePlayer, "Pip");
  // A launch without notices shows that readable records replaced both broken ones.
  Relaunch();
  Manager().StartUp();
  EXPECT_TRUE(Manager().TakeNotices().empty());
}

TEST_F(GameNewManagerTest, AMissingAccountResetsTheProfileAndTheFirstHeroComesBack) {
  Manager().StartUp();
  Store().AddResource(TypeResources::Resources, 0, 1000, true);
  Manager().CreateHero(1, "Wren");
  // Only the account goes. The profile still holds two heroes and 1500 gold, and the missing
  // account alone must make StartUp reset it.
  PlayerPrefs::DeleteKey(ProfileStore::kDataAccountKey);
  Relaunch();
  Manager().StartUp();
  std::vector<std::string> notices = Manager().TakeNotices();
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], "Not found data account!");
  DataCreatePlayer stored = StoredProfile();
  // One slot left means that Wren went with the reset, and hero 0 was created again as on a first
  // launch.
  ASSERT_EQ(stored.listPlayerCreated.size(), 1u);
  EXPECT_EQ(stored.listPlayerCreated[0].idPlayer, 0);
  EXPECT_EQ(stored.bowHeroCreateList.size(), 1u);
  EXPECT_EQ(PlayerPrefs::GetInt("HeroId1", -1), 0);
  EXPECT_EQ(Manager().SelectedHeroId(), 0);
  EXPECT_NE(Manager().currentDataPlayer(), nullptr);
  // The account must be written again, or the next launch would reset the profile once more.
  EXPECT_TRUE(PlayerPrefs::HasKey(ProfileStore::kDataAccountKey));
}

TEST_F(GameNewManagerTest, LevelChangeWritesTheLevelToTheSlotAndItsRecord) {
  Manager().StartUp();
  int levelUps = 0;
  EventDispatcher::Instance()->RegisterListener(
      EventID::LevelUp, [&](engine::Component*, const std::any&) { ++levelUps; });
  Manager().HeroLv().SetLevel(4);
  // One call posts one event, however high the new level is.
  EXPECT_EQ(levelUps, 1);
  DataCreatePlayer stored = StoredProfile();
  // The level is kept twice, in the profile's slot and in the hero's own record, and so is the
  // bonus. The manager has to write both or they drift apart.
  EXPECT_EQ(stored.listPlayerCreated[0]._lvPlayer, 4);
  EXPECT_EQ(stored._bonusLevelUp, 5);
  DataPlayer hero = ProfileStore::LoadDataPlayer(0);
  EXPECT_EQ(hero._lvPlayer, 4);
  EXPECT_EQ(hero._bonusLevelUp, 5);
  EXPECT_EQ(Manager().SelectedHeroLevel(), 4);
  EXPECT_EQ(Manager().GetMaxLevelAllCharater(), 4);
}

TEST_F(GameNewManagerTest, FrameRateFollowsTheProcessorSpeed) {
  // Naming std::pair in the first element fixes the type for the whole list. 1000 and 1100 both
  // give 30, so slower processors share a floor, while 2000 falls between that and 60.
  for (auto [mhz, fps] : {std::pair{2000, 54}, {1000, 30}, {2500, 60}, {1100, 30}}) {
    EXPECT_EQ(GameNewManager::FrameRateForCpu(mhz), fps) << mhz;
  }
  // Sets static values shared by the whole process, so each check has to follow its own call.
  // Twice the frame rate halves the fixed step, from 0.04 to 0.02.
  GameNewManager::SetFrameRate(30);
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime, 0.04f);
  EXPECT_FLOAT_EQ(GameNewManager::DoubleSpeedMultiflier, 2.f);
  GameNewManager::SetFrameRate(60);
  EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime, 0.02f);
  EXPECT_FLOAT_EQ(GameNewManager::SpeedMultiflier, 0.5f);
}

TEST_F(GameNewManagerTest, TheMinuteTimerCountsGameMinutes) {
  Manager().StartUp();
  Manager().StartTimeSlotPlay();
  Manager().StartTimeSlotPlay();                 // a restart must not double the count
  // 65 seconds hold one full minute and 5 spare seconds. A second timer left running would bring
  // the count to 2.
  for (int i = 0; i < 650; ++i) app.Frame(0.1);  // 65 s of game time
  auto minutes = [] {
    return Manager().dataAccount->achievementData.allTimeCounterData.totalPlayedTimeMinutes;
  };
  EXPECT_EQ(minutes(), 1);
  Manager().StopTimeSlotPlay();
  // Another 70 seconds would complete at least one more minute if the timer were still running.
  for (int i = 0; i < 700; ++i) app.Frame(0.1);
  EXPECT_EQ(minutes(), 1);
}

}  // namespace
