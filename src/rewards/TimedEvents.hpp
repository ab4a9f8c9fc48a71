#pragma once
#include <ctime>
#include <optional>

#include "engine/core/Routine.hpp"
#include "foundation/SingletonMonoDontDestroy.hpp"
#include "profile/TimeEvent.hpp"
#include "profile/UserPlayGiftData.hpp"

/// Days of an event window, by calendar dates; none when a time text does not parse.
std::optional<int> GetTotalDayEvent(const TimeEvent& e);
std::optional<int> GetRemainingDay(const TimeEvent& e, const std::tm& now);

/// A countdown shown as hours, minutes and seconds.
struct TimeCoolDown {
  int minute = 0;
  int second = 0;
  int hours = 0;

  /// One second down; a minute is never shown as :00, and the count ends below zero.
  void CoolDownSec();
  bool isFinishCount() const { return hours < 0 || minute < 0 || second < 0; }
  int GetSecondTime() const { return hours * 3600 + minute * 60 + second; }
};

/// The enable state that event and feature records share.
struct StateEventAndFeature {
  StateFeatureAndEvent state = StateFeatureAndEvent::NONE;
  bool Enable() const { return state == StateFeatureAndEvent::VALID; }
  /// Raises a state that is not valid yet; never lowers one.
  void SetState(bool on) {
    if (on) state = StateFeatureAndEvent::VALID;
  }
};

/// Whether the day's first notice of an event was shown. Stored under "DATA_DAILY".
struct DataDailyLocal {
  bool wasNotiLimitedEventViral = false;
  bool wasNotiLimitedEventLogin = false;
  bool wasNotiLimitedEventWheel = false;
  template <class V>
  void Fields(V& v) {
    v("wasNotiLimitedEventViral", wasNotiLimitedEventViral);
    v("wasNotiLimitedEventLogin", wasNotiLimitedEventLogin);
    v("wasNotiLimitedEventWheel", wasNotiLimitedEventWheel);
  }
};

/// Counters of one day. Stored under "DailyCounterData".
struct DailyCounterData {
  int bestSurvivalTime = 0;
  int winPVPBattleCount = 0;
  int watchAdsCount = 0;
  int watchAdsRewardMainCount = 0;
  template <class V>
  void Fields(V& v) {
    v("bestSurvivalTime", bestSurvivalTime);
    v("winPVPBattleCount", winPVPBattleCount);
    v("watchAdsCount", watchAdsCount);
    v("watchAdsRewardMainCount", watchAdsRewardMainCount);
  }
};

/// The day change: at start and, while the game runs, once a minute of real time, a new
/// local date resets the daily parts (quests, notices, the online gift, the event wheel's
/// free turn) and counts a day played.
class ManagerFeatureMain : public SingletonMonoDontDestroy<ManagerFeatureMain> {
 public:
  static constexpr const char* kTypeName = "ManagerFeatureMain";
  static constexpr const char* kDataDailyKey = "DATA_DAILY";
  static constexpr const char* kDailyCounterKey = "DailyCounterData";
  static constexpr int NUMBER_TURN_FREE_SURVIVAL = 3;
  static constexpr float kCheckSeconds = 60;

  DataDailyLocal dataDaiLyResetOnDay;

  void LoadDataLocalAccount();
  void SaveDataLocalAccount();
  /// Runs NewDay when the last login was on another date, then stores now as the last login.
  /// True when it did.
  bool CheckNewDay();
  void NewDay();
  /// Checks at once, then every kCheckSeconds of real time.
  void StartWatching();

  void OnDestroy() override;

 private:
  engine::Routine Watch();
  engine::RoutineId watch_ = 0;
};
