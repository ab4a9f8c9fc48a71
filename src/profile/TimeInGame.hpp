#pragma once
#include <ctime>
#include <string>

/// A calendar date and time of day as six stored numbers. All zeros means "no date".
struct TimeInGame {
  int Day = 0;
  int Month = 0;
  int Year = 0;
  int Minutes = 0;
  int Hours = 0;
  int Second = 0;

  /// All zeros: no date. Stored records start like this.
  TimeInGame() = default;
  TimeInGame(int year, int month, int day, int hours, int minutes, int second);
  /// The local calendar fields of `local`.
  explicit TimeInGame(const std::tm& local);
  /// The latest date that can be held, 31 December 9999, 23:59:59 (a record "with no values").
  static TimeInGame Latest();
  static TimeInGame Now();

  void SetTime(const std::tm& local);
  void SetTime(int day, int month, int year, int minutes, int hours, int second);

  /// True when the six fields form a real date and time of day.
  bool IsValid() const;
  bool IsZero() const;
  /// The date and time of the fields; the current local time when they are not a date.
  std::tm DateTime() const;
  /// Negative, 0 or positive as this date is before, equal to or after `other`.
  int CompareTo(const TimeInGame& other) const;
  bool IsSameDay(const std::tm& local) const;
  /// Days (with fraction) from this date at midnight to now.
  double CountDays() const;
  double CountMinutes() const;

  // Differences that count every month as 30 days.
  static int GetYear(const TimeInGame& c1, const TimeInGame& c2);
  static int GetMonth(const TimeInGame& c1, const TimeInGame& c2);
  static int GetDay(const TimeInGame& c1, const TimeInGame& c2);
  static int GetHours(const TimeInGame& c1, const TimeInGame& c2);
  static int GetMinutes(const TimeInGame& c1, const TimeInGame& c2);
  static int GetSecond(const TimeInGame& c1, const TimeInGame& c2);

  /// "day/month/year", e.g. "5/11/2019".
  std::string ToString() const;

  bool operator==(const TimeInGame&) const = default;

  template <class V>
  void Fields(V& v) {
    v("Day", Day);
    v("Month", Month);
    v("Year", Year);
    v("Minutes", Minutes);
    v("Hours", Hours);
    v("Second", Second);
  }
};
