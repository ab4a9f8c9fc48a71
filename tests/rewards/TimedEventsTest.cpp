// Event windows, countdowns, the event records and the day change.
#include <gtest/gtest.h>

#include "../profile/ProfileFixture.hpp"
#include "foundation/Clock.hpp"
#include "rewards/DailyQuestNamespace.hpp"
#include "rewards/GameCounter.hpp"
#include "rewards/TimedEvents.hpp"

namespace {

// Days are counted from date to date, so 25 December to 1 January is 7 although the window closes
// at 23:59:59 on its last day. Seen from 30 December at 22:00, the same end date is 2 days away.
TEST(TimeEventWindow, CountsTotalAndRemainingDaysByDate) {
  TimeEvent e{"20191225000000", "20200101235959"};
  EXPECT_EQ(GetTotalDayEvent(e), 7);
  // std::tm counts years from 1900 and months from 0, so the 11 below is December.
  std::tm now{};
  now.tm_year = 2019 - 1900;
  now.tm_mon = 11;
  now.tm_mday = 30;
  now.tm_hour = 22;
  EXPECT_EQ(GetRemainingDay(e, now), 2);
  // Among the bad stamps are one of 13 digits, one with a letter in the fourteenth place and one
  // with month 13 and day 32. Each is tried as the start of the total and as the end of the
  // remainder, and both must come back without a value.
  for (const char* bad : {"2019122500000", "2019122500000x", "20191332000000", ""}) {
    EXPECT_FALSE(GetTotalDayEvent({bad, "20200101235959"}).has_value()) << bad;
    EXPECT_FALSE(GetRemainingDay({"20191225000000", bad}, now).has_value()) << bad;
  }
}

// Second 0 is skipped: a step from second 1 borrows a minute and lands on 59, so 0:01:01 goes
// straight to 0:00:59. With no minute left the borrow comes from the hour. With no hour either the
// minute falls to -1, and that state is the finished one.
TEST(TimeCoolDownCount, StepsDownWithoutShowingAFullMinuteAsZero) {
  struct Case {
    // TimeCoolDown is filled in the order minute, second, hours, while the expected fields below
    // run h, m, s; {5, 30, 0} is therefore 0:05:30.
    TimeCoolDown from;
    int h, m, s;
    bool finished;
  } cases[] = {
      {{1, 1, 0}, 0, 0, 59, false},   // 0:01:01 → 0:00:59
      {{0, 1, 0}, 0, -1, 59, true},   // 0:00:01 → the count ends
      {{0, 1, 1}, 0, 59, 59, false},  // 1:00:01 → 0:59:59
      {{5, 30, 0}, 0, 5, 29, false},
  };
  // Taken by value because CoolDownSec changes the countdown in place.
  for (Case c : cases) {
    c.from.CoolDownSec();
    EXPECT_EQ(c.from.hours, c.h);
    EXPECT_EQ(c.from.minute, c.m);
    EXPECT_EQ(c.from.second, c.s);
    EXPECT_EQ(c.from.isFinishCount(), c.finished);
  }
  // One hour, 2 minutes and 3 seconds: 3600 + 120 + 3 = 3723.
  EXPECT_EQ((TimeCoolDown{2, 3, 1}).GetSecondTime(), 3600 + 123);
}

TEST(EventRecords, ExchangeClaimsAddUpAndChallengesKeepOneEntryPerHero) {
  UserDataEventExchange ex;
  ex.ClaimExchange(5);
  ex.ClaimExchange(5);
  // The second claim raises the count in the entry of event 5 instead of adding another. An event
  // without an entry reads as 0 claims.
  ASSERT_EQ(ex.rewardedEvent.size(), 1u);
  EXPECT_EQ(ex.NumberTimesClaim(5), 2);
  EXPECT_EQ(ex.NumberTimesClaim(6), 0);
  UserDataEventLevelChallenges ch;
  ch.ChallengesLevel(3, 0);
  ch.ChallengesLevel(3, 2);
  ch.ChallengesLevel(4, 1);
  // Three calls for two heroes leave two entries, and hero 3 keeps the slot of its latest call.
  // Hero 3 is also still the current one after hero 4 was added.
  ASSERT_EQ(ch.historyChallenges.size(), 2u);
  EXPECT_EQ(ch.GetEventData(3)->createIndexSlot, 2);
  EXPECT_EQ(ch.GetCurrentData()->heroId, 3);
  ch.EndAllChallenges();
  EXPECT_EQ(ch.GetCurrentData(), nullptr);
  UserBetData bet;
  bet.totalGoldBetWin = 9;
  // Session 0 leaves the winnings of 9 alone; session 4 clears them and is stored as the current
  // session.
  bet.ResetBetData(0);
  EXPECT_EQ(bet.totalGoldBetWin, 9);
  bet.ResetBetData(4);
  EXPECT_EQ(bet.totalGoldBetWin, 0);
  EXPECT_EQ(bet.session, 4);
  StateEventAndFeature st;
  st.SetState(false);
  EXPECT_FALSE(st.Enable());
  st.SetState(true);
  EXPECT_TRUE(st.Enable());
}

class DayChangeTest : public ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    // Two minutes before midnight: a test can stay within 10 March or cross into the 11th with a
    // small step of the clock.
    Clock::Freeze(*Clock::FromLocal(2026, 3, 10, 23, 58, 0));
    Manager().StartUp();
    GameCounter::Instance()->Init();
    auto& quests = DailyQuestNamespace::QuestManager::Instance()->questData;
    // One row stands in for the quest table: quest 0 of type 4, which needs 2 steps and pays 1
    // gold. The tests rely on exactly one quest state and read it at index 0.
    ASSERT_TRUE(DailyQuestNamespace::QuestManager::ParseTable(
                    "id,typeEnum,required,rewardRange_0\n0,4,2,Resources:Gold:1:1\n", quests)
                    .ok());
  }
  void TearDown() override {
    Clock::Reset();
    ProfileFixture::TearDown();
  }
  static ManagerFeatureMain& Days() { return *ManagerFeatureMain::Instance(); }
  static DataAccount& Account() { return *Manager().dataAccount; }
};

// CheckNewDay compares the stored last login with today's date. The first call finds none, resets
// the daily data, counts a day and stores the login; the second finds today's date and returns
// false.
TEST_F(DayChangeTest, ANewDateResetsTheDailyPartsOnceAndCountsADay) {
  Account().dataEventWheel.claimedFreeTurn = true;
  Account().dataEventViral.allRewardViralReceived = {1, 2};
  Account().dataOnlineGift = {3, 400};
  // All three flags start set, so the checks below can tell the two that are cleared from the one
  // that is kept.
  Days().dataDaiLyResetOnDay = {true, true, true};
  EXPECT_TRUE(Days().CheckNewDay());  // the first start: no login stored yet
  EXPECT_FALSE(Days().CheckNewDay());
  EXPECT_FALSE(Account().dataEventWheel.claimedFreeTurn);
  EXPECT_TRUE(Account().dataEventViral.allRewardViralReceived.empty());
  EXPECT_EQ(Account().dataOnlineGift.idOnlineGiftCurent, 0);
  EXPECT_EQ(Account().dataOnlineGift.timeInGameFromLastReceive, 0);
  EXPECT_FALSE(Days().dataDaiLyResetOnDay.wasNotiLimitedEventViral);
  EXPECT_TRUE(Days().dataDaiLyResetOnDay.wasNotiLimitedEventLogin);  // the login flag stays
  EXPECT_FALSE(Days().dataDaiLyResetOnDay.wasNotiLimitedEventWheel);
  ASSERT_EQ(Account().questData.allQuestState.size(), 1u);
  EXPECT_EQ(Account().achievementData.allTimeCounterData.daysPlayed, 1);
  EXPECT_TRUE(Manager().dataPlayerCreated->lastTimeLogin.IsSameDay(Clock::LocalNow()));
  // The reset daily counters must also be in the saved preferences, not just in memory.
  EXPECT_NE(engine::PlayerPrefs::GetString(ManagerFeatureMain::kDailyCounterKey)
                .find("\"bestSurvivalTime\":0"),
            std::string::npos);
}

// The change of date has to be noticed by the running watch, as nothing here calls CheckNewDay
// directly. daysPlayed ends at 2 because the first day was counted when the watch began.
TEST_F(DayChangeTest, MidnightWhileTheGameRunsGivesFreshQuestsWithinAMinute) {
  Days().StartWatching();
  auto* quests = DailyQuestNamespace::QuestManager::Instance();
  quests->AddValueToQuest(DailyQuestNamespace::QuestType::WatchAds, 1, 0, true);
  ASSERT_EQ(Account().questData.allQuestState[0].value, 1);
  // 61 seconds of frames at 60 a second, just over the minute within which the watch must look at
  // the date.
  Frames(60 * 61);  // a minute later it is still the same day
  EXPECT_EQ(Account().questData.allQuestState[0].value, 1);
  Clock::Advance(5 * 60);  // past midnight
  Frames(60 * 61);
  EXPECT_EQ(Account().questData.allQuestState[0].value, 0);
  EXPECT_EQ(Account().achievementData.allTimeCounterData.daysPlayed, 2);
  // The new login date is written out first, because the next line reads it back from the store
  // rather than from memory.
  Manager().WriteChangedRecords();
  EXPECT_EQ(ProfileStore::LoadDataCreatePlayer().lastTimeLogin.Day, 11);
}

TEST_F(DayChangeTest, UnreadableNoticeFlagsStartAfresh) {
  engine::PlayerPrefs::SetString(ManagerFeatureMain::kDataDailyKey, "{oops");
  // Loading text that does not parse falls back to cleared flags and saves them at once: the
  // stored text still opens with a brace but is no longer the broken one.
  Days().LoadDataLocalAccount();
  EXPECT_FALSE(Days().dataDaiLyResetOnDay.wasNotiLimitedEventLogin);
  EXPECT_EQ(engine::PlayerPrefs::GetString(ManagerFeatureMain::kDataDailyKey).front(), '{');
  EXPECT_NE(engine::PlayerPrefs::GetString(ManagerFeatureMain::kDataDailyKey), "{oops");
}

}  // namespace
