// The achievement table, the current list, claiming and display order.
#include <gtest/gtest.h>

#include <filesystem>

#include "../profile/ProfileFixture.hpp"
#include "foundation/EventDispatcher.hpp"
#include "gamedata/GameDataLoader.hpp"
#include "rewards/AchievementManager.hpp"
#include "rewards/GameCounter.hpp"
#include "rewards/ModuleUIAchievement.hpp"

namespace {

using namespace AchievementNamespace;

const char* kHeader =
    "id,idString,type,name,localize,is_incremental,total_steps,reward_value,reward,"
    "is_compare_greater\n";

// Each test parses its own rows into the shared manager through Use, moves the counters, then
// looks at which rows are current and what a claim pays.
class AchievementTest : public ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    Manager().StartUp();
    GameCounter::Instance()->Init();
  }
  static AchievementManager& Achievements() { return *AchievementManager::Instance(); }
  // Parses into the manager's own table and then rebuilds its state from it, in that order. A
  // failed ASSERT here leaves only this helper, not the test that called it.
  static void Use(const std::string& rows) {
    ASSERT_TRUE(AchievementManager::ParseTable(kHeader + rows, Achievements().table).ok());
    Achievements().InitAllAchievement();
  }
  // Each call counts one death of enemy 3, and n of them advance a Combative row by n steps.
  static void Kill(int n) {
    for (int i = 0; i < n; ++i) GameCounter::Instance()->CountEnemyDie(3);
  }
  static int Gold() { return Store().GetResourceGold(); }
  // Ids in the manager's own order; SortedCurrent gives the display order instead.
  static std::vector<int> CurrentIds() {
    std::vector<int> ids;
    for (AchievementCsv* a : Achievements().GetListAchievementCurrent(false)) ids.push_back(a->id);
    return ids;
  }
};

// The type is spelled in three different cases, yet the rows must form a single chain. The last
// row leaves its comparison column empty and still has to be claimable at three kills.
const char* kChain =
    "0,d0,Combative,Kill 1,,true,1,10,Resources:Gold:10,true\n"
    "1,d1,combative,Kill 2,,true,2,20,Resources:Gold:20,true\n"
    "2,d2,COMBATIVE,Kill 3,,true,3,30,Resources:Gold:30,\n";

TEST_F(AchievementTest, AChainOfThreeIsClaimedInOrderAndItsLastStaysShownWithATick) {
  Use(kChain);
  EXPECT_EQ(CurrentIds(), std::vector<int>{0});
  Kill(3);
  const int before = Gold();
  // Three kills reach all three goals at once, but only the front of the chain is current, so each
  // claim brings up just the next id.
  EXPECT_TRUE(Achievements().ClaimAchievement(0));
  EXPECT_EQ(CurrentIds(), std::vector<int>{1});
  EXPECT_TRUE(Achievements().ClaimAchievement(1));
  EXPECT_EQ(CurrentIds(), std::vector<int>{2});
  EXPECT_TRUE(Achievements().IsCanRewardAny());
  EXPECT_TRUE(Achievements().ClaimAchievement(2));
  // No row follows id 2, so claiming it leaves it in the list instead of emptying the type.
  EXPECT_EQ(CurrentIds(), std::vector<int>{2});
  AchievementCsv* last = Achievements().Find(2);
  EXPECT_TRUE(last->IsRewarded());
  EXPECT_FALSE(last->IsCanReward());
  EXPECT_FALSE(Achievements().IsCanRewardAny());
  // 10 + 20 + 30, each reward paid once.
  EXPECT_EQ(Gold(), before + 60);
  // The claims are stored with the account, in claim order.
  Manager().WriteChangedRecords();
  // This reads the stored account and not the one in memory, so the changed records must be
  // written first.
  EXPECT_EQ(ProfileStore::LoadDataAccount().achievementData.achievementClaimed,
            (std::vector<int>{0, 1, 2}));
}

TEST_F(AchievementTest, ClaimingTwiceOrAnUnknownIdPaysOnceButStillTellsTheMenu) {
  Use(kChain);
  Kill(1);
  int events = 0;
  EventDispatcher::Instance()->RegisterListener(
      EventID::UpdateAchievementProcess, [&](engine::Component*, const std::any&) { ++events; });
  const int before = Gold();
  EXPECT_TRUE(Achievements().ClaimAchievement(0));
  EXPECT_GE(events, 1);
  // A successful claim may raise the event more than once, so the count restarts here. The two
  // refused claims below must then raise exactly one each.
  events = 0;
  EXPECT_FALSE(Achievements().ClaimAchievement(0));
  EXPECT_FALSE(Achievements().ClaimAchievement(77));
  EXPECT_EQ(Gold(), before + 10);
  EXPECT_EQ(events, 2);
  EXPECT_EQ(Manager().dataAccount->achievementData.achievementClaimed, std::vector<int>{0});
}

TEST_F(AchievementTest, TheListSortsClaimableThenByRemainingShareThenUnmeasuredThenClaimed) {
  // Every row has a type of its own, so all five are current together and only the sorting decides
  // their order.
  Use("0,d,Combative,a,,true,10,1,Resources:Gold:1,true\n"      // 5/10: half way
      "1,d,Superman,b,,true,1,1,Resources:Gold:1,true\n"        // hero level 1: claimable
      "2,d,FearOfDeath,c,,false,5,1,Resources:Gold:1,true\n"    // not measured: step -1
      "3,d,BowMastery,e,,true,1,1,Resources:Gold:1,true\n"      // claimed below
      "4,d,GenerousMan,f,,true,0,1,Resources:Gold:1,false\n");  // at most 0 spent: claimable
  Kill(5);
  // Id 3 is the only row of its type, so it stays listed after the claim and drops to the end.
  Achievements().ClaimAchievement(3);
  std::vector<int> order;
  for (AchievementCsv* a : Achievements().SortedCurrent()) order.push_back(a->id);
  EXPECT_EQ(order, (std::vector<int>{1, 4, 0, 2, 3}));
  EXPECT_EQ(Achievements().Find(2)->CurrentStep(), -1);
  EXPECT_FLOAT_EQ(Achievements().Find(0)->processSort(), 0.5f);
  // Gems are added first so that one can be spent. The spent total then goes from 0 to 1, which
  // breaks the at-most-0 goal of row 4.
  Store().AddResource(TypeResources::Resources, static_cast<int>(TypeResourcesValue::Gem), 9, true);
  Store().SubResource(TypeResources::Resources, static_cast<int>(TypeResourcesValue::Gem), 1, true);
  EXPECT_FALSE(Achievements().Find(4)->IsCanReward());  // one gem spent is more than 0
}

TEST_F(AchievementTest, TheShippedTableLoadsWithLongChainsOverEveryMeasure) {
  ASSERT_TRUE(Achievements().LoadTable(GameDataLoader::FindDataRoot()).ok());
  EXPECT_GE(Achievements().table.size(), 20u);
  std::map<AchievementType, int> perType;
  for (const AchievementCsv& a : Achievements().table) {
    ++perType[a.type];
    EXPECT_NE(a.type, AchievementType::None) << a.id;
    EXPECT_GT(a.reward.value, 0) << a.id;
  }
  for (AchievementType t :
       {AchievementType::Combative, AchievementType::BossHunter, AchievementType::Level,
        AchievementType::StarCollector, AchievementType::Superman, AchievementType::BowMastery,
        AchievementType::GoldDigger, AchievementType::Loyal}) {
    // The map gives 0 for a type with no rows, so a type missing from the table fails the lower
    // bound.
    EXPECT_GE(perType[t], 2) << ToString(t);
    EXPECT_LE(perType[t], 3) << ToString(t);
  }
  Achievements().InitAllAchievement();
  // Nothing has been claimed yet, so each type contributes exactly one row, whatever the length of
  // its chain.
  EXPECT_EQ(Achievements().GetListAchievementCurrent(false).size(), perType.size());
}

TEST(AchievementTable, BadRowsStopTheLoadAtTheirLine) {
  struct Case {
    std::string rows;
    int line;
    std::string says;
  } cases[] = {
      {"0,d,Combative,a,,true,1,1,Resources:Gold:1,true\n1,d,Warlord,b,,true,1,1,Resources:Gold:1,"
       "true\n",
       3, "not an achievement type"},
      {"0,d,Combative,a,,true,1,1,,true\n", 2, "no reward"},
      {"0,d,Combative,a,,true,1,1,Gold,true\n", 2, "not an item"},
      {"4,d,Combative,a,,true,1,1,Resources:Gold:1,true\n4,d,Level,b,,true,1,1,Resources:Gold:1,"
       "true\n",
       3, "already used on line 2"},
      {"0,d,Combative,a,,true,40000,1,Resources:Gold:1,true\n", 2, "-32768 to 32767"},
      {"0,d,Combative,a,,maybe,1,1,Resources:Gold:1,true\n", 2, "true or false"},
  };
  for (const Case& c : cases) {
    // One blank row stands for a table already held; a size still at 1 shows that the failed parse
    // did not clear or extend it.
    std::vector<AchievementCsv> out{AchievementCsv{}};
    TableStatus s = AchievementManager::ParseTable(kHeader + c.rows, out);
    // Stops the test if the parse succeeds, since the error read below exists only after a
    // failure.
    ASSERT_FALSE(s.ok()) << c.rows;
    EXPECT_EQ(s.error->line, c.line) << c.rows;
    EXPECT_NE(s.error->message.find(c.says), std::string::npos) << s.error->message;
    EXPECT_EQ(out.size(), 1u) << "a faulty table must not replace the one held";
  }
}

// The ids come as 5, 9, 7, so the end of the Level chain is the middle row, neither the last one
// read nor the one with the most steps. The single Combative row ends its own chain.
TEST(AchievementTable, TheLargestIdOfEachTypeEndsItsChain) {
  std::vector<AchievementCsv> rows;
  ASSERT_TRUE(AchievementManager::ParseTable(
                  std::string(kHeader) + "5,d,Level,a,,true,1,1,Resources:Gold:1,true\n"
                                         "9,d,Level,b,,true,2,1,Resources:Gold:1,true\n"
                                         "7,d,Level,c,,true,3,1,Resources:Gold:1,true\n"
                                         "1,d,Combative,e,,true,1,1,Resources:Gold:1,true\n",
                  rows)
                  .ok());
  EXPECT_FALSE(rows[0].isLastOfType);
  EXPECT_TRUE(rows[1].isLastOfType);
  EXPECT_FALSE(rows[2].isLastOfType);
  EXPECT_TRUE(rows[3].isLastOfType);
  EXPECT_TRUE(rows[2].isCompareGreater);
}

// 12345 shortens to 12.3K and 20000 to 20K without a decimal, while 9999 is written out. Progress
// is not capped at the goal: 9999 of 10 is shown as it is. The claimed form whitens only the
// slash.
TEST(AchievementRow, ProgressTextUsesTheShortNumberFormAndMarksTheClaimedForm) {
  EXPECT_EQ(EleRewardRow::ProgressText(12345, 20000, false), "<color=white>12.3K/</color>20K");
  EXPECT_EQ(EleRewardRow::ProgressText(9999, 10, true), "9999<color=white>/</color>10");
}

}  // namespace
