/*
 * Counts days between calendar dates, steps a countdown, and resets the daily parts of the game
 * when the local date changes. StartWatching loads the stored notice flags, checks the date once
 * and starts the Watch routine, which repeats the check. CheckNewDay compares today with the last
 * login in the profile and calls NewDay on a difference. Flags and daily counters live in
 * PlayerPrefs as JSON, while the rest belongs to the profile.
 */
#include "rewards/TimedEvents.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/store/Json.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "foundation/Clock.hpp"
#include "foundation/UtilityGame.hpp"
#include "profile/GameNewManager.hpp"
#include "rewards/DailyQuestNamespace.hpp"
#include "rewards/GameCounter.hpp"

namespace {

// Whole days between the calendar dates of two local times.
int DaysBetween(const std::tm& from, const std::tm& to) {
  auto day = [](const std::tm& t) {
    std::tm d{};
    d.tm_year = t.tm_year;
    d.tm_mon = t.tm_mon;
    d.tm_mday = t.tm_mday;
    d.tm_hour = 12;  // noon: a daylight-saving hour cannot move the date
    d.tm_isdst = -1;
    return std::mktime(&d);
  };
  const double seconds = std::difftime(day(to), day(from));
  // Noon to noon is 23 or 25 hours when the clocks change, so the quotient is rounded: 82800
  // seconds give 0.96, plus 0.5, cut to 1. The cast cuts toward zero, hence -0.5 for negative
  // spans.
  return static_cast<int>(seconds / 86400.0 + (seconds >= 0 ? 0.5 : -0.5));
}

}  // namespace

// The end date itself is not counted: from the 1st to the 8th is 7 days.
std::optional<int> GetTotalDayEvent(const TimeEvent& e) {
  auto start = UtilityGame::ConvertStringTime(e.timeStart);
  auto end = UtilityGame::ConvertStringTime(e.timeEnd);
  if (!start || !end) return std::nullopt;
  return DaysBetween(*start, *end);
}

// Gives 0 on the end date and a negative number after it.
std::optional<int> GetRemainingDay(const TimeEvent& e, const std::tm& now) {
  auto end = UtilityGame::ConvertStringTime(e.timeEnd);
  if (!end) return std::nullopt;
  return DaysBetween(now, *end);
}

// The minute turns as soon as second reaches 0, so 2:01 is followed by 1:59. From 0:01 with no
// hours left, minute becomes -1, which isFinishCount reports as the end.
void TimeCoolDown::CoolDownSec() {
  --second;
  if (second <= 0) {
    --minute;
    second = 59;
    if (minute <= 0 && hours > 0) {
      minute = 59;
      --hours;
    }
  }
}

// ---- the day change ----

void ManagerFeatureMain::LoadDataLocalAccount() {
  using engine::PlayerPrefs;
  const std::string text = PlayerPrefs::GetString(kDataDailyKey);
  dataDaiLyResetOnDay = DataDailyLocal{};
  if (text.empty()) {
    SaveDataLocalAccount();
    return;
  }
  if (!engine::FromJson(text, dataDaiLyResetOnDay)) {
    // Only notice flags: a day's notices shown again is all that is lost.
    engine::Debug::LogWarning(std::string("unreadable ") + kDataDailyKey + "; starting afresh");
    // Discards whatever the failed parse left behind before the defaults are saved.
    dataDaiLyResetOnDay = DataDailyLocal{};
    SaveDataLocalAccount();
  }
}

void ManagerFeatureMain::SaveDataLocalAccount() {
  engine::PlayerPrefs::SetString(kDataDailyKey, engine::ToJson(dataDaiLyResetOnDay));
}

bool ManagerFeatureMain::CheckNewDay() {
  GameNewManager* profile = GameNewManager::Instance();
  if (!profile || !profile->dataPlayerCreated) return false;
  const std::tm now = Clock::LocalNow();
  TimeInGame& last = profile->dataPlayerCreated->lastTimeLogin;
  if (last.IsSameDay(now)) return false;
  NewDay();
  // Stamped after NewDay, so if the game ends during the reset, the old date still stands and the
  // next check runs it again. `last` refers into the profile, so the save below includes it.
  last = TimeInGame(now);
  profile->SaveDataPlayerCreated();
  return true;
}

void ManagerFeatureMain::NewDay() {
  engine::Debug::Log("A new day: the daily quests and notices start over");
  dataDaiLyResetOnDay.wasNotiLimitedEventViral = false;
  dataDaiLyResetOnDay.wasNotiLimitedEventWheel = false;
  SaveDataLocalAccount();
  if (GameNewManager* profile = GameNewManager::Instance(); profile && profile->dataAccount) {
    DataAccount& a = *profile->dataAccount;
    a.dataEventWheel.claimedFreeTurn = false;
    a.dataEventViral.allRewardViralReceived.clear();
    a.dataOnlineGift.idOnlineGiftCurent = 0;
    a.dataOnlineGift.timeInGameFromLastReceive = 0;
    profile->SaveDataAccount();
  }
  if (auto* quests = DailyQuestNamespace::QuestManager::Instance()) quests->NewQuest();
  if (GameCounter* counter = GameCounter::Instance()) counter->AddDayPlayed();
  DailyCounterData daily;
  const std::string text = engine::PlayerPrefs::GetString(kDailyCounterKey);
  // The stored record is read first so that the counters not reset here are written back with
  // their values.
  if (!text.empty() && !engine::FromJson(text, daily)) daily = DailyCounterData{};
  daily.bestSurvivalTime = 0;
  engine::PlayerPrefs::SetString(kDailyCounterKey, engine::ToJson(daily));
}

void ManagerFeatureMain::StartWatching() {
  // Must come before the check: NewDay saves the flags, and without loading it would overwrite the
  // stored ones with defaults.
  LoadDataLocalAccount();
  CheckNewDay();
  // Stops an earlier routine, so repeated calls leave one watcher running.
  if (watch_) StopCoroutine(watch_);
  watch_ = StartCoroutine(Watch());
}

engine::Routine ManagerFeatureMain::Watch() {
  for (;;) {
    // Waits first because StartWatching has just checked the date.
    co_await engine::WaitForSecondsRealtime{kCheckSeconds};
    CheckNewDay();
  }
}

void ManagerFeatureMain::OnDestroy() {
  SingletonMonoDontDestroy<ManagerFeatureMain>::OnDestroy();
}
