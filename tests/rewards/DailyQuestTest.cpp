// Daily quests: the catalogue, a fresh set, progress, claims and the bad tables.
#include <gtest/gtest.h>

#include "../profile/ProfileFixture.hpp"
#include "CountersSetup.hpp"
#include "foundation/EventDispatcher.hpp"
#include "gamedata/GameDataLoader.hpp"
#include "rewards/DailyQuestNamespace.hpp"
#include "rewards/GameCounter.hpp"
#include "services/AdsManager.hpp"

namespace {

using namespace DailyQuestNamespace;

const char* kQuestHeader = "id,typeEnum,required,rewardRange_0,rewardRange_1\n";

class DailyQuestTest : public ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    // Enemy 9 is made the only boss of the campaign before the profile and the counter start. The
    // tests rely on 9 never becoming the target of a kill quest.
    ObjectDataManager::Instance()->data.campaign.listBossCollection = {9};
    Manager().StartUp();
    GameCounter::Instance()->Init();
  }
  static QuestManager& Quests() { return *QuestManager::Instance(); }
  // Replaces the quest table and then builds a new set from it, in that order, because NewQuest
  // works from questData. The ASSERT leaves only this helper when it fails; the calling test goes
  // on.
  static void Use(const std::string& rows) {
    ASSERT_TRUE(QuestManager::ParseTable(kQuestHeader + rows, Quests().questData).ok());
    Quests().NewQuest();
  }
  // The id must exist in the current set, since a null from Find would be dereferenced here. The
  // reference points into the live list, so writing through it changes the profile itself.
  static UserQuestState& State(int id) { return *Find(id); }
  static UserQuestState* Find(int id) {
    for (UserQuestState& s : Quests().userQuests()->allQuestState)
      if (s.id == id) return &s;
    return nullptr;
  }
};

// Quest 0 asks for ten kills, quest 1 for three videos and pays two different rewards, and quest 2
// is the one completed by finishing the others. Its required column is 0 because the number is
// worked out from the set: with two other quests, RequiredOf gives 2.
const char* kThree =
    "0,2,10,Resources:Gold:100:100,\n"
    "1,4,3,Resources:Gem:2:2,Resources:Gold:5:5\n"
    "2,1,0,Resources:Gem:10:10,\n";

TEST_F(DailyQuestTest, TenKillsOfTheTargetAndThreeVideosCompleteTheCompleteAllQuest) {
  Use(kThree);
  EXPECT_EQ(Quests().RequiredOf(State(2)), 2);
  EXPECT_EQ(State(0).target, QuestManager::kDefaultKillTarget);  // nothing killed yet
  // The third argument is the enemy killed. It has to match the quest's target, or the ten kills
  // would leave quest 0 at zero.
  for (int i = 0; i < 10; ++i) Quests().AddValueToQuest(QuestType::KillMonster, 1, 2, true);
  EXPECT_TRUE(Quests().IsComplete(State(0)));
  // Completing quest 0 moves quest 2 by one step; the videos below bring the second and last step.
  EXPECT_EQ(State(2).value, 1);
  EXPECT_TRUE(Quests().IsCanRewardDailyQuest);
  for (int i = 0; i < 3; ++i) Quests().AddValueToQuest(QuestType::WatchAds, 1, 0, true);
  EXPECT_EQ(State(2).value, 2);
  EXPECT_TRUE(Quests().IsComplete(State(2)));
  // Saved with the account.
  Manager().WriteChangedRecords();
  EXPECT_EQ(ProfileStore::LoadDataAccount().questData.allQuestState[2].value, 2);
}

TEST_F(DailyQuestTest, AKillQuestTargetsTheLastNonBossEnemyKilledAndCountsOnlyIt) {
  // These kills must come before Use, because the target is picked when the set is made. Of 5, 7
  // and 9, the last one is a boss, so the target falls back to 7.
  GameCounter::Instance()->CountEnemyDie(5);
  GameCounter::Instance()->CountEnemyDie(7);
  GameCounter::Instance()->CountEnemyDie(9);  // a boss is no target
  Use(kThree);
  EXPECT_EQ(State(0).target, 7);
  Quests().AddValueToQuest(QuestType::KillMonster, 1, 5, false);
  EXPECT_EQ(State(0).value, 0);
  Quests().AddValueToQuest(QuestType::KillMonster, 1, 7, false);
  EXPECT_EQ(State(0).value, 1);
}

TEST_F(DailyQuestTest, BattleKillsStagesBoostersAndVideosReachTheirQuests) {
  // The second kill quest, type 10, counts kills of any enemy, while type 2 counts only its
  // target.
  Use("0,2,3,Resources:Gold:1:1,\n1,10,4,Resources:Gold:1:1,\n2,7,1,Resources:Gold:1:1,\n"
      "3,8,2,Resources:Gold:1:1,\n4,4,1,Resources:Gold:1:1,\n");
  // Three kills of enemy 2 fill quest 0, whose target is the default one. All four kills count for
  // quest 1, which is why its value ends at 4.
  for (int id : {2, 2, 2, 4}) app::CountKill(id);
  app::CountStageWon();
  app::CountBoosterUsed();
  app::CountBoosterUsed();
  Quests().ListenToVideos();
  Quests().ListenToVideos();  // listening twice must not count a video twice
  AdsManager::RewardedAdCompleted().Invoke("house", "shop");
  for (int id = 0; id < 5; ++id) EXPECT_TRUE(Quests().IsComplete(State(id))) << id;
  EXPECT_EQ(State(1).value, 4);
  EXPECT_EQ(State(4).value, 1);
  // A hero being tried counts for nothing.
  Manager().isTryingHero = true;
  app::CountStageWon();
  Manager().isTryingHero = false;
  EXPECT_EQ(State(2).value, 1);
}

TEST_F(DailyQuestTest, ClaimingMarksOnceAndOnlyTheRewardedClaimPays) {
  Use(kThree);
  // One call may add several steps: 3 videos at once complete quest 1.
  Quests().AddValueToQuest(QuestType::WatchAds, 3, 0, true);
  const long long gems = Store().GetResourceGem();
  const int gold = Store().GetResourceGold();
  Quests().ClaimQuest(1);  // the record's own claim pays nothing and keeps the value
  EXPECT_TRUE(State(1).wasClaim);
  EXPECT_EQ(State(1).value, 3);
  EXPECT_EQ(Store().GetResourceGem(), gems);
  // The first claim only set the flag. Clearing it by hand lets the paying claim be tried on the
  // same completed quest.
  State(1).wasClaim = false;
  EXPECT_TRUE(Quests().ClaimAndReward(1));
  EXPECT_FALSE(Quests().ClaimAndReward(1));
  EXPECT_FALSE(Quests().ClaimAndReward(0));  // not complete
  // One payment of both rewards, 2 gems and 5 gold, although ClaimAndReward was called twice for
  // this quest.
  EXPECT_EQ(Store().GetResourceGem(), gems + 2);
  EXPECT_EQ(Store().GetResourceGold(), gold + 5);
  Quests().ClaimQuest(42);  // no such state: nothing changes
  EXPECT_EQ(Quests().userQuests()->allQuestState.size(), 3u);
}

TEST_F(DailyQuestTest, StatesShowUnclaimedCompleteFirstThenIncompleteThenClaimed) {
  Use("0,4,5,Resources:Gold:1:1,\n1,4,1,Resources:Gold:1:1,\n2,4,1,Resources:Gold:1:1,\n"
      "3,4,9,Resources:Gold:1:1,\n");
  // One video moves all four quests, as they share a type. Quests 1 and 2 need a single video and
  // are complete; 0 and 3 stand at 1 of 5 and 1 of 9. Once 1 is claimed, the order is 2, then 0
  // and 3 as in the table, then 1.
  Quests().AddValueToQuest(QuestType::WatchAds, 1, 0, false);
  Quests().ClaimQuest(1);
  std::vector<int> order;
  for (const UserQuestState& s : Quests().SortedStates()) order.push_back(s.id);
  EXPECT_EQ(order, (std::vector<int>{2, 0, 3, 1}));
}

TEST_F(DailyQuestTest, AStateOfAnUnknownQuestIsNeverComplete) {
  Use(kThree);
  UserQuestState stray;
  stray.id = 12;
  stray.value = 1000;
  EXPECT_FALSE(Quests().IsComplete(stray));
}

TEST_F(DailyQuestTest, TheShippedCatalogueLoadsAndTheFirstLoadMakesTheSet) {
  ASSERT_TRUE(Quests().LoadTable(GameDataLoader::FindDataRoot()).ok());
  EXPECT_GE(Quests().questData.listQuest.size(), 5u);
  // An account saved with no quest states stands in for a first load, so the set found after
  // Relaunch can only have been made by the start.
  Manager().dataAccount->questData.allQuestState.clear();
  Manager().WriteChangedRecords();
  Manager().SaveDataAccount();
  app::WireQuestStart();
  Relaunch();
  // Both the wiring and the table have to be ready before StartUp, which is the step expected to
  // fill the empty list.
  app::WireQuestStart();
  ASSERT_TRUE(Quests().LoadTable(GameDataLoader::FindDataRoot()).ok());
  Manager().StartUp();
  EXPECT_EQ(Quests().userQuests()->allQuestState.size(), Quests().questData.listQuest.size());
}

TEST(DailyQuestTable, BadRowsStopTheLoadAtTheirLine) {
  struct Case {
    std::string rows;
    int line;
    std::string says;
  } cases[] = {
      {"0,2,1,Resources:Gold:1:1,\n1,99,1,Resources:Gold:1:1,\n", 3, "not a quest type"},
      {"0,2,1,,\n", 2, "no reward"},
      {"0,2,1,Resources:Gold:1,\n", 2, "not a reward"},
      {"3,2,1,Resources:Gold:1:1,\n3,4,1,Resources:Gold:1:1,\n", 3, "already used on line 2"},
  };
  for (const Case& c : cases) {
    QuestData out;
    // One entry is put in beforehand so that the size check below shows a failed parse leaving the
    // output as it was.
    out.listQuest.resize(1);
    TableStatus s = QuestManager::ParseTable(kQuestHeader + c.rows, out);
    ASSERT_FALSE(s.ok()) << c.rows;
    EXPECT_EQ(s.error->line, c.line) << c.rows;
    EXPECT_NE(s.error->message.find(c.says), std::string::npos) << s.error->message;
    EXPECT_EQ(out.listQuest.size(), 1u);
  }
  QuestData two;
  // A tilde separates rewards inside one cell, so the first cell gives two and the second cell
  // one, three in all.
  ASSERT_TRUE(
      QuestManager::ParseTable(
          std::string(kQuestHeader) + "0,2,1,Resources:Gold:1:2~Resources:Gem:3:3,Materials:4:1:1\n",
          two)
          .ok());
  EXPECT_EQ(two.listQuest[0].rewards.size(), 3u);
}

}  // namespace
