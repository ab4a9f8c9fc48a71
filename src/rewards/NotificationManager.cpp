/*
 * Keeps a seven-day gift cycle in PlayerPrefs as one start time and one status per day. CheckDay
 * first makes sure there is a usable start, then opens the days that have elapsed; Update repeats
 * it on a timer. ReceiveDailyGiftSucceed closes a day and restarts the cycle once all are
 * received. canReceiveDailyGift is raised by a check and lowered by the last open claim, and its
 * change from false to true is what triggers onGiftWaiting.
 */
#include "rewards/NotificationManager.hpp"

#include <array>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "foundation/Clock.hpp"

using engine::PlayerPrefs;

namespace {

// A stored status that is not one of the three numbers.
bool StatusUnreadable(int day) {
  const std::string& key = NotificationManager::DayKey(day);
  PlayerPrefs::Kind kind = PlayerPrefs::KindOf(key);
  // A missing key is a day not stored yet, which GetStatus reads as WAITING, so it must not cause
  // a reset.
  if (kind == PlayerPrefs::Kind::None) return false;
  if (kind != PlayerPrefs::Kind::Int) return true;
  int v = PlayerPrefs::GetInt(key);
  return v < 0 || v > 2;
}

}  // namespace

const std::string& NotificationManager::DayKey(int day) {
  // The check every 30 s reads all seven; the keys are longer than a string holds inline.
  static const std::array<std::string, MAX_DAY_DAILY_GIFT> keys = [] {
    std::array<std::string, MAX_DAY_DAILY_GIFT> k;
    for (int d = 0; d < MAX_DAY_DAILY_GIFT; ++d)
      k[static_cast<size_t>(d)] = kDayStatusKey + std::to_string(d);
    return k;
  }();
  if (day >= 0 && day < MAX_DAY_DAILY_GIFT) return keys[static_cast<size_t>(day)];
  // A day outside the cycle gets a key built on demand. The returned reference holds that text
  // only until the next such call on the same thread, so copy it if it must last.
  thread_local std::string other;
  other = kDayStatusKey + std::to_string(day);
  return other;
}

DailyRewardStatusType NotificationManager::GetStatus(int day) {
  const std::string& key = DayKey(day);
  if (PlayerPrefs::KindOf(key) != PlayerPrefs::Kind::Int) return DailyRewardStatusType::WAITING;
  int v = PlayerPrefs::GetInt(key);
  return v >= 0 && v <= 2 ? static_cast<DailyRewardStatusType>(v) : DailyRewardStatusType::WAITING;
}

void NotificationManager::SetStatus(int day, DailyRewardStatusType status) {
  PlayerPrefs::SetInt(DayKey(day), static_cast<int>(status));
}

bool NotificationManager::AnyCanGet() {
  for (int d = 0; d < MAX_DAY_DAILY_GIFT; ++d)
    if (GetStatus(d) == DailyRewardStatusType::CAN_GET) return true;
  return false;
}

std::optional<std::time_t> NotificationManager::CycleStart() {
  return Clock::ParseLocal(PlayerPrefs::GetString(kDayGiftSaveKey));
}

int NotificationManager::DaysSinceStart() {
  auto start = CycleStart();
  if (!start) return -1;
  std::time_t elapsed = Clock::Now() - *start;
  // A negative span is caught before the division, which truncates toward zero: -3600 / 86400
  // would give 0 and pass for the first day.
  return elapsed < 0 ? -1 : static_cast<int>(elapsed / kDaySeconds);
}

void NotificationManager::ResetDailyDay() {
  PlayerPrefs::SetString(kDayGiftSaveKey, Clock::FormatLocal(Clock::Now()));
  // Day 0 is left waiting too; the next CheckDay finds zero days elapsed and opens it.
  for (int d = 0; d < MAX_DAY_DAILY_GIFT; ++d) SetStatus(d, DailyRewardStatusType::WAITING);
}

void NotificationManager::Update() {
  // Unscaled time keeps the checks going while the game's time scale is 0.
  sinceCheck_ += engine::Time::unscaledDeltaTime;
  if (sinceCheck_ < kCheckEverySeconds) return;
  sinceCheck_ = 0;
  // Remembered so the callback fires only when the flag turns from false to true, not on every
  // check while a gift stays unclaimed.
  const bool before = canReceiveDailyGift;
  CheckDay();
  if (canReceiveDailyGift && !before && onGiftWaiting) onGiftWaiting();
}

void NotificationManager::CheckDay() {
  const std::string stored = PlayerPrefs::GetString(kDayGiftSaveKey);
  std::optional<std::time_t> start = Clock::ParseLocal(stored);
  // A start saved under another type counts as unreadable, while an absent one simply means that
  // no cycle has begun.
  bool unreadable = PlayerPrefs::KindOf(kDayGiftSaveKey) != PlayerPrefs::Kind::None &&
                    PlayerPrefs::KindOf(kDayGiftSaveKey) != PlayerPrefs::Kind::Text;
  if (!stored.empty() && !start) unreadable = true;
  for (int d = 0; d < MAX_DAY_DAILY_GIFT && !unreadable; ++d) unreadable = StatusUnreadable(d);
  if (unreadable) {
    engine::Debug::LogWarning("Daily gift: the stored state cannot be read (start \"" + stored +
                              "\"); a new cycle starts with day 0");
    ResetDailyDay();
    start = CycleStart();
  } else if (!start) {
    // Only the start is written here; statuses already stored are kept, unlike in a reset.
    PlayerPrefs::SetString(kDayGiftSaveKey, Clock::FormatLocal(Clock::Now()));
    start = CycleStart();
  }
  const std::time_t now = Clock::Now();
  if (start && now < *start) {
    // The clock went back: keep every status, and move the start back with the clock so
    // the days already open stay the days elapsed.
    int open = 0;
    for (int d = 0; d < MAX_DAY_DAILY_GIFT; ++d)
      if (GetStatus(d) != DailyRewardStatusType::WAITING) open = d + 1;
    // With days 0 to 2 open, open is 3 and the start becomes now minus 2 days. The count below is
    // then 2 again, so day 3 opens a full day later. With nothing open the start becomes now, and
    // day 0 opens.
    std::time_t moved = now - static_cast<std::time_t>(std::max(open - 1, 0)) * kDaySeconds;
    engine::Debug::LogWarning("Daily gift: the clock is before the cycle start " + stored +
                              "; the start moves back to " + Clock::FormatLocal(moved));
    PlayerPrefs::SetString(kDayGiftSaveKey, Clock::FormatLocal(moved));
    start = moved;
  }
  // Part days are dropped: 47 hours gives 1, which opens days 0 and 1. Only WAITING days change,
  // so a received day is not offered again.
  int days = start ? static_cast<int>((now - *start) / kDaySeconds) : -1;
  for (int d = 0; d <= days && d < MAX_DAY_DAILY_GIFT; ++d)
    if (GetStatus(d) == DailyRewardStatusType::WAITING)
      SetStatus(d, DailyRewardStatusType::CAN_GET);
  if (AnyCanGet()) canReceiveDailyGift = true;
}

bool NotificationManager::ReceiveDailyGiftSucceed(int index) {
  // An index outside the cycle changes nothing and just reports whether a day is open.
  if (index < 0 || index >= MAX_DAY_DAILY_GIFT) return AnyCanGet();
  SetStatus(index, DailyRewardStatusType::RECEIVED);
  if (AnyCanGet()) {
    canReceiveDailyGift = true;
    return true;
  }
  // No day is open now, but some may still be waiting for their time; the cycle restarts only if
  // all seven are received. The result is false either way.
  bool all = true;
  for (int d = 0; d < MAX_DAY_DAILY_GIFT; ++d)
    all = all && GetStatus(d) == DailyRewardStatusType::RECEIVED;
  if (all) ResetDailyDay();
  canReceiveDailyGift = false;
  return false;
}
