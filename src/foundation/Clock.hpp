#pragma once
#include <ctime>
#include <optional>
#include <string>

/// The local calendar clock. Every daily feature (gift, wheel, shop wait, counters, quests)
/// reads "now" here, so that `--now` and tests can move the calendar in one place.
/// By default it is the device's clock. Main thread only.
class Clock {
 public:
  /// Seconds since the epoch, as std::time does, moved by StartAt, Freeze and Advance.
  static std::time_t Now();
  /// Now() as local calendar fields.
  static std::tm LocalNow();

  /// From here on the clock reads `t` and then runs on with the device clock (--now).
  static void StartAt(std::time_t t);
  /// The clock stands at `t` until moved again (tests).
  static void Freeze(std::time_t t);
  /// Moves the clock by `seconds` (may be negative: a player setting the date back).
  static void Advance(std::time_t seconds);
  /// Back to the device clock.
  static void Reset();
  static bool IsMoved();

  /// The local time of a "YYYY-MM-DDTHH:MM:SS" text; none when it is not a real date and time.
  static std::optional<std::time_t> ParseLocal(const std::string& text);
  /// The local time of calendar fields (month 1..12); none when they are not a real date.
  static std::optional<std::time_t> FromLocal(int year, int month, int day, int hours = 0,
                                              int minutes = 0, int seconds = 0);
  /// "YYYY-MM-DDTHH:MM:SS" of `t` in local time.
  static std::string FormatLocal(std::time_t t);
};
