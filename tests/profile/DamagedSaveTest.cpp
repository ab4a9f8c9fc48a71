// Saves mangled the ways a crash, a bad tool or a hostile file would: the healthy part of
// the profile is kept, what is damaged is kept aside and named, and nothing read from the
// store can overflow, grow without end or stall the start.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <functional>

#include "ProfileFixture.hpp"

namespace {

using engine::PlayerPrefs;

// The helpers have a fixed order: HealthyProfile writes a known profile, the test then damages the
// store, and Restart reads it back. Damage done after Restart would not be seen by the checks.
class DamagedSaveTest : public ProfileFixture {
 protected:
  // A player with 798 gold who has cleared 4 stages of the first map.
  void HealthyProfile() {
    Manager().StartUp();
    // The 298 comes on top of the 500 gold a new player starts with, which makes 798.
    Store().AddResource(TypeResources::Resources, 0, 298, true);
    for (int s = 1; s <= 4; ++s) Manager().SetNewMission(s);
    // A failed ASSERT leaves this helper but not the test that called it, so the test runs on with
    // the failure recorded.
    ASSERT_EQ(Store().GetResourceGold(), 798);
  }
  // Goes through the normal load and save, so the stored text stays well formed and just its
  // values are wrong. ReplaceInProfileText is for damage to the text itself.
  void EditStoredProfile(const std::function<void(DataCreatePlayer&)>& edit) {
    DataCreatePlayer p = ProfileStore::LoadDataCreatePlayer();
    edit(p);
    ASSERT_TRUE(ProfileStore::SaveUserData(p));
  }
  // The stored profile text with `from` replaced by `to` (which must be there).
  void ReplaceInProfileText(const std::string& from, const std::string& to) {
    std::string text = Text(ProfileStore::kDataCreatePlayerKey);
    // The search is literal and takes the first match, so `from` must be spelled exactly as
    // stored, without a space after the colon.
    size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    ASSERT_TRUE(PlayerPrefs::SetString(ProfileStore::kDataCreatePlayerKey, text));
  }
  // Tests that must change game data between the two steps call them separately, as the one with
  // shorter maps does.
  void Restart() {
    Relaunch();
    Manager().StartUp();
  }
  static std::string Corrupt(const char* key) { return std::string(key) + ".corrupt"; }
};

TEST_F(DamagedSaveTest, AnAccountOfTheWrongTypeOrEmptyIsDamagedNotMissing) {
  struct Case {
    const char* name;
    std::function<void()> mangle;
    std::string kept;
  } cases[] = {
      {"integer", [] { PlayerPrefs::SetInt(ProfileStore::kDataAccountKey, 5); }, "5"},
      {"empty text", [] { PlayerPrefs::SetString(ProfileStore::kDataAccountKey, ""); }, ""},
      {"float", [] { PlayerPrefs::SetFloat(ProfileStore::kDataAccountKey, 2.5f); }, "2.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the case before left, including its .corrupt copy, which could otherwise satisfy
    // the checks below.
    PlayerPrefs::DeleteAll();
    Relaunch();
    HealthyProfile();
    c.mangle();
    Restart();
    EXPECT_EQ(Store().GetResourceGold(), 798) << "the healthy profile is kept";
    EXPECT_EQ(Manager().GetCurrentMission(), 4);
    // The copy kept aside is text even when the damaged value was stored as an integer or a float.
    EXPECT_EQ(PlayerPrefs::KindOf(Corrupt(ProfileStore::kDataAccountKey)), PlayerPrefs::Kind::Text);
    // Three characters are enough to recognise the value and leave room for a longer spelling of
    // the float, such as 2.500000.
    EXPECT_EQ(PlayerPrefs::GetString(Corrupt(ProfileStore::kDataAccountKey)).substr(0, 3),
              c.kept.substr(0, 3));
    EXPECT_EQ(Manager().TakeNotices(), std::vector<std::string>{GameNewManager::kCorruptNotice});
    // The account is whole again for the next launch.
    Restart();
    EXPECT_TRUE(Manager().TakeNotices().empty());
    EXPECT_EQ(Store().GetResourceGold(), 798);
  }
}

TEST_F(DamagedSaveTest, OneUnreadableFieldTakesItsDefaultAndTheRestOfTheRecordStays) {
  struct Case {
    const char* from;
    const char* to;
    int64_t gold;  // what the player has afterwards
  } cases[] = {
      {"\"_gold\":798", "\"_gold\":1e400", 798},   // a copy field: the amount itself is intact
      {"\"value\":798", "\"value\":\"lots\"", 0},  // the amount: it alone goes
      {"\"ratioGold\":1", "\"ratioGold\":[1]", 798},
  };
  // 1e400 is a valid JSON number but lies beyond the range of a double, while the other two cases
  // put a string and an array where a number belongs.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    PlayerPrefs::DeleteAll();
    Relaunch();
    HealthyProfile();
    ReplaceInProfileText(c.from, c.to);
    // Taken after the damage and before the restart, so the copy kept aside can be compared with
    // exactly what was stored.
    const std::string raw = Text(ProfileStore::kDataCreatePlayerKey);
    errors.clear();
    Restart();
    // A lost amount becomes 0, not the 500 of a new player: the field falls back by itself and the
    // profile is not started over.
    EXPECT_EQ(Store().GetResourceGold(), c.gold);
    EXPECT_EQ(Manager().GetCurrentMission(), 4) << "progress is not lost with the field";
    EXPECT_EQ(Manager().dataPlayerCreated->NumberSlotCreated(), 1);
    EXPECT_EQ(Text(Corrupt(ProfileStore::kDataCreatePlayerKey)), raw);
    bool named = false;
    for (const std::string& e : errors)
      named = named || e.find("took their defaults") != std::string::npos;
    EXPECT_TRUE(named) << "the field is logged";
    EXPECT_EQ(Manager().TakeNotices().size(), 1u);
  }
}

TEST_F(DamagedSaveTest, StoredIndicesAndAmountsArePulledIntoRangeWhenRead) {
  struct Case {
    const char* name;
    std::function<void(DataCreatePlayer&)> edit;
    int map, mission;
    int64_t gold;
  } cases[] = {
      {"negative gold", [](DataCreatePlayer& p) { p.inventoryNew.resources[0].value = -4866; }, 0,
       4, 0},
      {"mission past int", [](DataCreatePlayer& p) { p.currentMission = INT_MAX; }, 0, 9, 798},
      {"negative mission", [](DataCreatePlayer& p) { p.currentMission = -3; }, 0, 0, 798},
      {"map far away", [](DataCreatePlayer& p) { p.currentMap = 99999; }, 7, 4, 798},
      {"negative map", [](DataCreatePlayer& p) { p.currentMap = INT_MIN; }, 0, 4, 798},
  };
  // The limits come from 8 maps of 10 stages, both counted from 0: map 99999 becomes 7 and mission
  // INT_MAX becomes 9, while negative values become 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::DeleteAll();
    Relaunch();
    HealthyProfile();
    EditStoredProfile(c.edit);
    Restart();
    EXPECT_EQ(Manager().GetCurrentMap(), c.map);
    EXPECT_EQ(Manager().GetCurrentMission(), c.mission);
    EXPECT_EQ(Store().GetResourceGold(), c.gold);
    // A win from there pays that existing stage's gold and moves one stage on.
    const int paid = Manager().OnStageWon();
    // The gold encodes the stage's place: map 7, mission 4 pays 705 and map 0, mission 9 pays 10,
    // so a win paid for a wrong stage shows up here.
    EXPECT_EQ(paid, 100 * c.map + c.mission + 1);
    // The list must not be filled up to a stored index such as 99999.
    EXPECT_LE(Manager().dataPlayerCreated->listDataMap.size(), 8u);
    EXPECT_GE(Manager().GetFloorLevelOnUI(), 1);
    EXPECT_LE(Manager().GetFloorLevelOnUI(), 80);
  }
}

TEST_F(DamagedSaveTest, ShorterMapsMoveOnAfterTheirLastStageAndTheLastMapStays) {
  HealthyProfile();
  // The next version of the campaign: two maps, the first of 3 stages.
  Relaunch();
  // The maps are shortened before StartUp, because that is where the stored mission is fitted to
  // them.
  MapLevelData& maps = MapLevelManager::Instance()->data;
  maps.listAllMap.resize(2);
  maps.listAllMap[0].listStage.resize(3);
  Manager().StartUp();  // stage 4 of a map of 3 stages is pulled back when read
  // Three stages have indices 0 to 2, so mission 4 is pulled back to 2, the last one. The win that
  // follows therefore moves on to map 1, stage 0.
  EXPECT_EQ(Manager().GetCurrentMission(), 2);
  Manager().OnStageWon();
  EXPECT_EQ(Manager().GetCurrentMap(), 1);
  EXPECT_EQ(Manager().GetCurrentMission(), 0);
  // Map 1 still has ten stages, so mission 10 is one past its last. With no map after it, the
  // player goes back to stage 0 of the same map.
  for (int s = 1; s <= 10; ++s) Manager().SetNewMission(s);
  EXPECT_EQ(Manager().GetCurrentMap(), 1) << "there is no map 2";
  EXPECT_EQ(Manager().GetCurrentMission(), 0);
}

TEST_F(DamagedSaveTest, LevelsAndTheWornBowStayInsideTheGame) {
  HealthyProfile();
  EditStoredProfile([](DataCreatePlayer& p) {
    p.listPlayerCreated[0]._lvPlayer = 5000;
    p.bowHeroCreateList[0].bowLevel = -7;
  });
  PlayerPrefs::SetInt(GameNewManager::kCurrentBowKey, 40);
  Restart();
  EXPECT_EQ(Manager().SelectedHeroLevel(), 98);
  EXPECT_EQ(Manager().SelectedBowLevel(), 0);
  // The stored 40 falls back to 0, yet SelectedBowId gives 3, so the two numbers are not
  // interchangeable.
  EXPECT_EQ(Manager().CurrentBowId(), 0);
  EXPECT_EQ(Manager().SelectedBowId(), 3);
}

TEST_F(DamagedSaveTest, AHugeSlotNumberDoesNotStallTheCounterConversion) {
  HealthyProfile();
  EditStoredProfile([](DataCreatePlayer& p) { p.listPlayerCreated[0].indexCreate = INT_MAX; });
  DataAccount account = ProfileStore::LoadDataAccount();
  // Clearing the flag makes the next start run the conversion again, which is the work being
  // timed.
  account.achievementData.allTimeCounterData.isConvert = false;
  ASSERT_TRUE(ProfileStore::SaveDataAccount(account));
  const auto t0 = std::chrono::steady_clock::now();
  Restart();
  // Counting up to INT_MAX takes over two billion steps; the limit is generous so that a slow
  // machine passes as long as the work does not grow with the slot number.
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2));
  // The slot number goes back to 0, which leaves 1 for the next hero. Adding one to INT_MAX would
  // be undefined behaviour.
  EXPECT_EQ(Manager().dataPlayerCreated->listPlayerCreated[0].indexCreate, 0);
  EXPECT_TRUE(Manager().dataAccount->achievementData.allTimeCounterData.isConvert);
  // Adding a hero after it must not overflow the slot number either.
  Manager().CreateHero(1, "Wren");
  EXPECT_EQ(Manager().dataPlayerCreated->listPlayerCreated[1].indexCreate, 1);
}

TEST_F(DamagedSaveTest, LongStoredTextsAreCutInTheLog) {
  std::vector<std::string> lines;
  engine::Debug::Sink previous = engine::Debug::SetSink(
      [&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
  HealthyProfile();
  const std::string big(5'000'000, 'x');
  // The three big texts fail in different ways: JSON that is never closed, a slot record that is
  // no JSON at all, and a string in a numeric field of an otherwise readable profile.
  PlayerPrefs::SetString(ProfileStore::kDataAccountKey, "{\"betData\":\"" + big);
  PlayerPrefs::SetString(ProfileStore::SlotKey(0), big);
  ReplaceInProfileText("\"ratioGold\":1", "\"ratioGold\":\"" + big + "\"");
  Restart();
  // The sink holds a reference to the local `lines`, so it is put back before the ASSERT below,
  // which could leave the test early.
  engine::Debug::SetSink(std::move(previous));
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines) EXPECT_LT(line.size(), 1000u) << line.substr(0, 120);
  EXPECT_EQ(Store().GetResourceGold(), 798);
  // The 12 is the length of the opening {"betData":" in front of the big text.
  EXPECT_EQ(Text(Corrupt(ProfileStore::kDataAccountKey)).size(), big.size() + 12)
      << "the whole text is kept aside, only the log is short";
}

TEST_F(DamagedSaveTest, AResetProfileStartsWithTheStartingAmounts) {
  HealthyProfile();
  // A missing account starts the profile over even though the stored one is healthy, whereas a
  // damaged account, as in the first test, keeps its 798 gold.
  PlayerPrefs::DeleteKey(ProfileStore::kDataAccountKey);
  Restart();
  ASSERT_EQ(Manager().TakeNotices(), std::vector<std::string>{"Not found data account!"});
  EXPECT_EQ(Store().GetResourceGold(), 500);
  EXPECT_EQ(Store().GetResourceGem(), 10);
  // Reads the store and not the running game, which shows that the starting amount was also saved.
  EXPECT_EQ(ProfileStore::LoadDataCreatePlayer().inventoryNew.resources.at(0).value, 500);
}

}  // namespace
