/*
 * Exercises the seven-day gift cycle from the first check to the claim that starts it over. A test
 * moves the clock, calls CheckDay to open the days that are due, and then reads the statuses or
 * clicks gifts on the screen, which pays into the store. The day statuses and the start of the
 * cycle are kept in PlayerPrefs, so tests can also set or spoil them directly.
 */
#include <gtest/gtest.h>

#include "RewardsFixture.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "rewards/ModuleUIDailyGift.hpp"
#include "rewards/RewardText.hpp"
#include "services/Localize.hpp"

namespace {

using engine::PlayerPrefs;
using S = DailyRewardStatusType;

class DailyGiftTest : public RewardsFixture {
 protected:
  NotificationManager& Notes() { return *NotificationManager::Instance(); }
  static std::vector<S> Statuses() {
    std::vector<S> out;
    for (int d = 0; d < 7; ++d) out.push_back(NotificationManager::GetStatus(d));
    return out;
  }
  // The popup is opened before its control is looked up, and one frame runs so that the screen can
  // update before it is used.
  ModuleUIDailyGift& Screen() {
    Menu().OpenPopupOnly(MainMenuPanelType::DailyGiftScreen);
    auto* s = Menu().GetPanelControl<ModuleUIDailyGift>(MainMenuPanelType::DailyGiftScreen);
    EXPECT_NE(s, nullptr);
    Frames(1);
    return *s;
  }
};

std::string L(const char* key) {
  return Localize::GetLocalizedStringOrKey(key);
}

const S W = S::WAITING, C = S::CAN_GET, R = S::RECEIVED;

TEST_F(DailyGiftTest, FirstStartOpensDayZeroAndTheNextDayAfterTwentyFourHoursNotAtMidnight) {
  Clock::Freeze(*Clock::ParseLocal("2027-01-05T23:00:00"));
  Notes().CheckDay();
  EXPECT_EQ(Statuses(), (std::vector<S>{C, W, W, W, W, W, W}));
  EXPECT_TRUE(Notes().canReceiveDailyGift);
  EXPECT_EQ(PlayerPrefs::GetString("DAY_GIFT_SAVE"), "2027-01-05T23:00:00");
  Clock::Freeze(*Clock::ParseLocal("2027-01-06T01:00:00"));  // past midnight
  Notes().CheckDay();
  EXPECT_EQ(NotificationManager::GetStatus(1), W);
  // One second short of 24 hours keeps day 1 waiting, while the check at exactly 24 hours opens
  // it, so the limit itself counts as reached.
  Clock::Freeze(*Clock::ParseLocal("2027-01-06T22:59:59"));
  Notes().CheckDay();
  EXPECT_EQ(NotificationManager::GetStatus(1), W);
  Clock::Freeze(*Clock::ParseLocal("2027-01-06T23:00:00"));
  Notes().CheckDay();
  EXPECT_EQ(NotificationManager::GetStatus(1), C);
}

TEST_F(DailyGiftTest, TenDaysAwayOpensAllSevenDays) {
  Notes().CheckDay();
  NotificationManager::SetStatus(0, R);
  // More days pass than the cycle has. A single check opens all that remain, without wrapping
  // round or reopening the claimed day 0.
  Days(10);
  Notes().CheckDay();
  EXPECT_EQ(Statuses(), (std::vector<S>{R, C, C, C, C, C, C}));
}

TEST_F(DailyGiftTest, ClaimingPaysOnceAndTheSeventhClaimStartsANewCycle) {
  Notes().CheckDay();
  // Seven days are enough to open all seven gifts, since day 6 needs six full days after the
  // start.
  Days(7);
  Notes().CheckDay();
  ModuleUIDailyGift& screen = Screen();
  int hidden = 0;
  // The callback is static and outlives the test, while the replacement refers to a local counter.
  // The menu's own callback is therefore kept and put back at the end.
  auto menuHook = ModuleUIDailyGift::onNoGiftLeft;
  ModuleUIDailyGift::onNoGiftLeft = [&] { ++hidden; };
  const int gold = Store().GetResourceGold();
  screen.OnClickGift(0);
  EXPECT_EQ(Store().GetResourceGold(), gold + 300);
  screen.OnClickGift(0);  // claimed already: nothing more
  EXPECT_EQ(Store().GetResourceGold(), gold + 300);
  for (int d = 1; d < 6; ++d) screen.OnClickGift(d);
  EXPECT_EQ(hidden, 0);
  // These balances are read after days 1 to 5 have been claimed, so the differences below come
  // from the seventh gift alone.
  const long long gems = Store().GetResourceGem();
  const long long tickets = Store().GetResourceSpinTicket();
  // Half a day separates the last check from the seventh claim, so the stored start checked below
  // can only match the time of the claim.
  Days(0.5);
  screen.OnClickGift(6);
  EXPECT_EQ(Store().GetResourceGem(), gems + 30);
  EXPECT_EQ(Store().GetResourceSpinTicket(), tickets + 3);
  EXPECT_EQ(Store().GetShieldBooster(), 2);
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(Notes().canReceiveDailyGift);
  // The new cycle starts at the last claim; its day 0 opens at the next check.
  EXPECT_EQ(Statuses(), (std::vector<S>(7, W)));
  EXPECT_EQ(PlayerPrefs::GetString("DAY_GIFT_SAVE"), Clock::FormatLocal(Clock::Now()));
  // No time has passed since the new start, yet day 0 opens, because it needs no waiting.
  Notes().CheckDay();
  EXPECT_EQ(Statuses(), (std::vector<S>{C, W, W, W, W, W, W}));
  ModuleUIDailyGift::onNoGiftLeft = menuHook;
}

TEST_F(DailyGiftTest, TheCardsShowTheirStatus) {
  Notes().CheckDay();
  Days(1);
  Notes().CheckDay();
  // With one day gone, days 0 and 1 are open; marking day 0 received gives the first three cards
  // one status each: received, claimable and waiting.
  NotificationManager::SetStatus(0, R);
  ModuleUIDailyGift& screen = Screen();
  ASSERT_EQ(screen.dailyGiftList.size(), 7u);
  EXPECT_EQ(screen.dailyGiftList[0].titleLabel->text, L("received"));
  EXPECT_EQ(screen.dailyGiftList[1].titleLabel->text, L("can_get"));
  // A waiting card shows its number counted from 1, so index 2 reads as day 3.
  EXPECT_EQ(screen.dailyGiftList[2].titleLabel->text, L("day") + " 3");
  EXPECT_FALSE(screen.dailyGiftList[0].button->interactable);
  EXPECT_TRUE(screen.dailyGiftList[1].button->interactable);
  EXPECT_FALSE(screen.dailyGiftList[6].button->interactable);
  EXPECT_EQ(screen.dailyGiftList[1].value->text, "+10");
}

// A player who sets the date back gains nothing and is not locked out for good.
TEST_F(DailyGiftTest, AClockSetBackPaysNothingTwiceAndNeverLocksTheGift) {
  Notes().CheckDay();
  Days(2);
  Notes().CheckDay();
  NotificationManager::SetStatus(0, R);
  NotificationManager::SetStatus(1, R);
  const std::vector<S> before = Statuses();  // R R C W W W W
  // A day back, inside the cycle: nothing changes, then or when the date is put right.
  Days(-1);
  Notes().CheckDay();
  EXPECT_EQ(Statuses(), before);
  Days(1);
  Notes().CheckDay();
  EXPECT_EQ(Statuses(), before);
  // A year back, before the cycle started: nothing opens and nothing claimed reopens...
  Days(-365);
  // The clock now stands 363 days before the start of the cycle: two days forward, then 365 back.
  Notes().CheckDay();
  EXPECT_EQ(Statuses(), before);
  // ...and the next day opens a day later by the new clock, not a year later.
  Days(0.9);
  Notes().CheckDay();
  EXPECT_EQ(NotificationManager::GetStatus(3), W);
  // 0.9 + 0.2 makes 1.1 days since the check on the earlier clock, so exactly one more day, index
  // 3, opens.
  Days(0.2);
  Notes().CheckDay();
  EXPECT_EQ(Statuses(), (std::vector<S>{R, R, C, C, W, W, W}));
  // Claimed days stay claimed whichever way the clock goes.
  Days(400);
  // This lands about 38 days after the original start, well beyond a whole cycle, and the claimed
  // days must still not reopen.
  Notes().CheckDay();
  EXPECT_EQ(NotificationManager::GetStatus(0), R);
  EXPECT_EQ(NotificationManager::GetStatus(1), R);
}

TEST_F(DailyGiftTest, UnreadableStoredStateStartsANewCycleAtDayZero) {
  // Each case writes one bad value straight into PlayerPrefs, either a wrong type, a status out of
  // range or a start that is no date.
  struct Case {
    const char* what;
    std::function<void()> spoil;
  };
  const Case cases[] = {
      {"text status", [] { PlayerPrefs::SetString("Daily_Gift_Day_Data_3", "two"); }},
      {"status 7", [] { PlayerPrefs::SetInt("Daily_Gift_Day_Data_0", 7); }},
      {"status -1", [] { PlayerPrefs::SetInt("Daily_Gift_Day_Data_6", -1); }},
      {"float status", [] { PlayerPrefs::SetFloat("Daily_Gift_Day_Data_2", 1.5f); }},
      {"start no date", [] { PlayerPrefs::SetString("DAY_GIFT_SAVE", "Tuesday-ish"); }},
      {"start a number", [] { PlayerPrefs::SetInt("DAY_GIFT_SAVE", 12); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Notes().CheckDay();
    Days(3);
    Notes().CheckDay();
    // Three claimed days make the old cycle clearly different from a fresh one, so a restart
    // cannot be mistaken for state left alone.
    for (int d = 0; d < 3; ++d) NotificationManager::SetStatus(d, R);
    c.spoil();
    errors.clear();
    std::vector<std::string> warnings;
    // SetSink hands back the previous sink, which is kept for restoring. The temporary one writes
    // into a vector local to this pass.
    auto sink = engine::Debug::SetSink([&](engine::LogLevel level, const std::string& line) {
      if (level == engine::LogLevel::Warning) warnings.push_back(line);
    });
    Notes().CheckDay();
    // Put back before the checks, because a failing ASSERT leaves the test at once and the vector
    // would be gone.
    engine::Debug::SetSink(std::move(sink));
    // One bad value resets the whole cycle: even the readable claimed days are dropped, and the
    // start moves to the present.
    EXPECT_EQ(Statuses(), (std::vector<S>{C, W, W, W, W, W, W}));
    EXPECT_EQ(PlayerPrefs::GetString("DAY_GIFT_SAVE"), Clock::FormatLocal(Clock::Now()));
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings[0].find("Daily gift"), std::string::npos);
    // Empties the store so that the next case begins with a first check again; the clock keeps its
    // advance.
    PlayerPrefs::DeleteAll();
  }
}

TEST_F(DailyGiftTest, SpecialDayTextListsEveryRewardInRarityColours) {
  std::vector<DailyGiftCollectEle> gifts = {{TypeResourcesValue::Gold, 1500},
                                            {TypeResourcesValue::Gem, 30},
                                            {TypeResourcesValue::SpinTicket, 3}};
  // The green tag is nested in the yellow one: gold and gems share the green part, and the ticket
  // line after it falls back to yellow. Amounts get a thousands separator, so 1500 becomes +1,500.
  EXPECT_EQ(RewardText::SpecialDayText(gifts), "<color=#ffff00><color=#00ff00>+1,500 " + L("gold") +
                                                   "\n+30 " + L("gem") + "</color>\n+3 " +
                                                   L("spin_ticket") + "</color>");
}

}  // namespace
