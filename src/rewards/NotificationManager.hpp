#pragma once
#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "foundation/SingletonMonoDontDestroy.hpp"
#include "rewards/DailyRewardStatusType.hpp"

/// Keeps the seven-day gift up to date and tells the menu whether a gift waits. Its state
/// lives in the preference store, outside the profile, so every hero slot shares it.
///
/// One more day opens every full 24 hours after the cycle starts (missed days stay open).
/// A clock set back before the cycle start opens nothing and pays nothing twice (claimed
/// days stay claimed); the cycle start then moves back with the clock, so the next day
/// opens 24 hours later by the new clock instead of never. Stored state that cannot be
/// read (a start that is no date, a status that is not 0, 1 or 2) starts a new cycle with
/// day 0 open, and is logged.
class NotificationManager : public SingletonMonoDontDestroy<NotificationManager> {
 public:
  static constexpr const char* kTypeName = "NotificationManager";
  static constexpr int MAX_DAY_DAILY_GIFT = 7;
  static constexpr const char* kDayGiftSaveKey = "DAY_GIFT_SAVE";
  static constexpr const char* kDayStatusKey = "Daily_Gift_Day_Data_";
  static constexpr std::time_t kDaySeconds = 24 * 60 * 60;

  /// Real seconds between checks while the game runs, so a day that opens during play
  /// (or after the game comes back from the background) shows without a restart.
  static constexpr double kCheckEverySeconds = 30;

  bool canReceiveDailyGift = false;
  /// Told when a check finds a gift waiting that was not waiting before (the menu's badge).
  static inline std::function<void()> onGiftWaiting;

  void Start() override { CheckDay(); }
  void Update() override;

  /// Opens the days whose time has come; sets canReceiveDailyGift when one is open.
  void CheckDay();
  /// Marks `index` received; true when another day is still open. After the seventh
  /// claim a new cycle starts.
  bool ReceiveDailyGiftSucceed(int index);
  /// A new cycle from now: every day waiting.
  void ResetDailyDay();

  static DailyRewardStatusType GetStatus(int day);
  static void SetStatus(int day, DailyRewardStatusType status);
  static bool AnyCanGet();
  /// The stored key of a day's status (made once per day of the cycle).
  static const std::string& DayKey(int day);
  /// The stored cycle start; none when absent or not a date.
  static std::optional<std::time_t> CycleStart();
  /// Whole days from the stored cycle start to now; -1 without a cycle.
  static int DaysSinceStart();

 private:
  double sinceCheck_ = 0;
};
