// The lifetime counters: kills, bosses, score, gems spent, gold earned and hero trials.
#include <gtest/gtest.h>

#include "../profile/ProfileFixture.hpp"
#include "CountersSetup.hpp"
#include "foundation/EventDispatcher.hpp"
#include "gamedata/GameDataLoader.hpp"
#include "rewards/DailyQuestNamespace.hpp"
#include "rewards/GameCounter.hpp"

namespace {

// Enemies 8 and 9 are bosses for these tests. The listener counts the achievement progress events,
// which lets a test tell an event that was posted from a value that was stored.
class GameCounterTest : public ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    ObjectDataManager::Instance()->data.campaign.listBossCollection = {8, 9};
    Manager().StartUp();
    Counter().Init();
    EventDispatcher::Instance()->RegisterListener(
        EventID::UpdateAchievementProcess,
        [this](engine::Component*, const std::any&) { ++progressEvents; });
  }
  static GameCounter& Counter() { return *GameCounter::Instance(); }
  // Writes the changed records and then loads the account again, so checks on the result cover
  // what was really saved and not just the copy in memory.
  static AllTimeCounterData Stored() {
    Manager().WriteChangedRecords();
    return ProfileStore::LoadDataAccount().achievementData.allTimeCounterData;
  }
  int progressEvents = 0;
};

TEST_F(GameCounterTest, KillsOfOneEnemyShareAnEntryAndEveryKillIsSavedWithItsScore) {
  for (int i = 0; i < 3; ++i) Counter().CountEnemyDie(4);
  Counter().CountEnemyDie(7);
  Counter().CountEnemyDie(8);  // a boss
  AllTimeCounterData c = Stored();
  // Five kills make three entries: 4 with three kills, 7 and 8 with one each. The boss has an
  // entry like the others and differs only in its score, so the sum is four normal kills plus one
  // boss kill.
  ASSERT_EQ(c.killedEnemies.size(), 3u);
  // Enemy ids are stored as text, although kills are counted by number. The damaged accounts
  // further down depend on this.
  EXPECT_EQ(c.killedEnemies[0].enemyId, "4");
  EXPECT_EQ(c.killedEnemies[0].number, 3);
  EXPECT_EQ(c.GetAllKilledEnemies(), 5);
  EXPECT_EQ(c.GetTotalKilledEnemyType(), 3);
  EXPECT_EQ(c.score, 4 * GameCounter::kKillScore + GameCounter::kBossKillScore);
  EXPECT_EQ(Counter().GetAllTimeKilledMonstersCount(), 5);
  EXPECT_EQ(Counter().GetAllTimeKilledBossCount(), 1);
}

TEST_F(GameCounterTest, AKillReportedWithoutAnEnemyIsIgnored) {
  // A negative id means that no enemy was given, and it must not create an entry of its own.
  Counter().CountEnemyDie(-1);
  EXPECT_TRUE(Stored().killedEnemies.empty());
}

TEST_F(GameCounterTest, NothingCountedDuringAHeroTrialIsStored) {
  Counter().CountEnemyDie(4);
  // The kill before this line is the only one that may reach the store. Those made while the flag
  // is set, by either method, are dropped together with their score and the gems spent.
  Manager().isTryingHero = true;
  Counter().CountEnemyDie(4);
  Counter().AddKilledMonster(5, 2, 10);
  Counter().AddSpendGem(30);
  // During a trial the accessor hands out empty counters instead of the stored ones, so even the
  // earlier kill is not seen here. It is back once the flag is cleared.
  EXPECT_EQ(Counter().allTimeCounterData().GetAllKilledEnemies(), 0);  // reads are fresh
  Manager().isTryingHero = false;
  AllTimeCounterData c = Stored();
  EXPECT_EQ(c.GetAllKilledEnemies(), 1);
  EXPECT_EQ(c.spenedSoul, 0);
  EXPECT_EQ(c.score, GameCounter::kKillScore);
}

TEST_F(GameCounterTest, GemsSpentThroughTheStoreAddUpAndGoldSpentOnlyPostsTheEvent) {
  Store().AddResource(TypeResources::Resources, static_cast<int>(TypeResourcesValue::Gem), 200,
                      true);
  // Reset after the gems are added, so that only events caused by spending are counted.
  progressEvents = 0;
  const int gem = static_cast<int>(TypeResourcesValue::Gem);
  Store().SubResource(TypeResources::Resources, gem, 50, true);
  Store().SubResource(TypeResources::Resources, gem, 50, true);
  EXPECT_EQ(progressEvents, 2);
  EXPECT_EQ(Stored().spenedSoul, 100);
  Store().SubResource(TypeResources::Resources, static_cast<int>(TypeResourcesValue::Gold), 20,
                      true);
  // Spending gold posts a third event, but spenedSoul stays at 100 because it adds up gems only.
  EXPECT_EQ(progressEvents, 3);
  EXPECT_EQ(Stored().spenedSoul, 100);
}

TEST_F(GameCounterTest, GoldAddedThroughTheStoreCountsAsEarned) {
  // The starting profile may already have gold counted as earned, so the check compares with the
  // value before. The 5 gems added later must not change it.
  const int before = static_cast<int>(Stored().goldEarned);
  Store().AddResource(TypeResources::Resources, static_cast<int>(TypeResourcesValue::Gold), 120,
                      true);
  Store().AddResource(TypeResources::Resources, static_cast<int>(TypeResourcesValue::Gem), 5, true);
  EXPECT_EQ(Stored().goldEarned, before + 120);
}

TEST_F(GameCounterTest, SumsStopAtTheLargestValueInsteadOfWrapping) {
  AllTimeCounterData& c = Counter().allTimeCounterData();
  // Gems and scores meet the limit differently. Ten below the largest value, adding 50 gems stops
  // exactly at the limit, while a score that would reach the limit is refused whole.
  c.spenedSoul = std::numeric_limits<int64_t>::max() - 10;
  Counter().AddSpendGem(50);
  EXPECT_EQ(c.spenedSoul, std::numeric_limits<int64_t>::max());
  c.score = std::numeric_limits<int64_t>::max() - 5;
  Counter().AddScores(5, 1);  // would reach the largest value: left as it was
  EXPECT_EQ(c.score, std::numeric_limits<int64_t>::max() - 5);
  // Adding 4 to a score 5 below the limit still fits and ends 1 below it, so the refusal above
  // does not block smaller sums.
  Counter().AddScores(2, 2);
  EXPECT_EQ(c.score, std::numeric_limits<int64_t>::max() - 1);
}

TEST_F(GameCounterTest, EveryMinuteOfPlayIsCountedAndSaved) {
  Manager().StartTimeSlotPlay();
  // At 60 frames a second this is 121 seconds, one second past the second full minute, so that
  // rounding in the frame times cannot lose a minute.
  Frames(60 * 121);
  EXPECT_EQ(Stored().totalPlayedTimeMinutes, 2);
}

}  // namespace

namespace {

class StoredCountersTest : public ProfileFixture {};

// A damaged counter or quest list in the stored account: the text is kept aside, that part
// starts from its defaults and the rest of the account stays.
TEST_F(StoredCountersTest, AMalformedCounterOrQuestListIsKeptAsideAndStartsFresh) {
  struct Case {
    std::string text;
    // An entry is judged on its own: in the second account the one with a numeric enemyId is
    // dropped and the one with "2" is kept. In the first, killedEnemies is not a list at all, so
    // nothing remains.
    std::vector<std::string> kills;  // enemy ids kept
  } cases[] = {
      {R"({"achievementData":{"achievementClaimed":[4],"allTimeCounterData":{"isConvert":true,"killedEnemies":"lots","score":"x"}},"questData":{"levelRewardQuest":2}})",
       {}},
      {R"({"achievementData":{"achievementClaimed":[4],"allTimeCounterData":{"isConvert":true,"killedEnemies":[{"enemyId":5,"number":3},{"enemyId":"2","number":1}]}},"questData":{"levelRewardQuest":2}})",
       {"2"}},
      {R"({"achievementData":{"achievementClaimed":[4]},"questData":{"levelRewardQuest":2,"allQuestState":[{"id":"one","value":3},{"id":1,"value":2}]}})",
       {}},
  };
  for (const Case& c : cases) {
    // Clears what the previous case stored, including its text kept aside, so each case has to
    // produce its own ".corrupt" entry.
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetString(ProfileStore::kDataAccountKey, c.text);
    Relaunch();
    auto* quests = DailyQuestNamespace::QuestManager::Instance();
    ASSERT_TRUE(quests->LoadTable(GameDataLoader::FindDataRoot()).ok());
    // As with a normal start, the quest table and the wiring come first; StartUp then reads the
    // damaged text and needs both to make a new set.
    app::WireQuestStart();
    Manager().StartUp();
    // The whole account text is kept unchanged, not just the damaged part.
    EXPECT_EQ(Text(std::string(ProfileStore::kDataAccountKey) + ".corrupt"), c.text);
    const DataAccount& a = *Manager().dataAccount;
    EXPECT_EQ(a.achievementData.achievementClaimed, std::vector<int>{4}) << c.text;
    std::vector<std::string> kills;
    for (const KilledEnemyCounter& k : a.achievementData.allTimeCounterData.killedEnemies)
      kills.push_back(k.enemyId);
    EXPECT_EQ(kills, c.kills) << c.text;
    EXPECT_EQ(a.achievementData.allTimeCounterData.score, 0) << c.text;
    // A fresh set of quests, none carrying the damaged progress.
    EXPECT_EQ(a.questData.allQuestState.size(), quests->questData.listQuest.size()) << c.text;
    // In the third account one state has a bad id and the other, with value 2, is well formed.
    // Unlike the kills, the quest list is replaced as a whole, so that value is gone too.
    for (const UserQuestState& s : a.questData.allQuestState) EXPECT_EQ(s.value, 0) << c.text;
    EXPECT_TRUE(Manager().corruptDataFound());
  }
}

}  // namespace
