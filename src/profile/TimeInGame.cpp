/*
 * Holds a calendar date as plain numbers and compares it with other dates or with the local clock.
 * Comparisons and elapsed time go through DateTime and then CivilSeconds, which puts both sides on
 * one linear scale. The static differences skip that path and work on the raw fields with 30-day
 * months, so the two families can disagree.
 */
#include "profile/TimeInGame.hpp"

#include <chrono>

#include "foundation/Clock.hpp"

namespace {

std::tm LocalNow() {
  return Clock::LocalNow();
}

// Seconds of a civil date and time on one uniform scale; good for differences only.
int64_t CivilSeconds(int year, int month, int day, int hours, int minutes, int second) {
  using namespace std::chrono;
  // Days come from the calendar, so leap years and month lengths are right, and every day counts
  // 86400 seconds. Clock changes for daylight saving are therefore not seen.
  sys_days d{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
             std::chrono::day{static_cast<unsigned>(day)}};
  return static_cast<int64_t>(d.time_since_epoch().count()) * 86400 + hours * 3600 + minutes * 60 +
         second;
}

int64_t CivilSeconds(const std::tm& t) {
  return CivilSeconds(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}

}  // namespace

TimeInGame::TimeInGame(int year, int month, int day, int hours, int minutes, int second)
    : Day(day), Month(month), Year(year), Minutes(minutes), Hours(hours), Second(second) {}

TimeInGame::TimeInGame(const std::tm& local) {
  SetTime(local);
}

TimeInGame TimeInGame::Latest() {
  return TimeInGame(9999, 12, 31, 23, 59, 59);
}

TimeInGame TimeInGame::Now() {
  return TimeInGame(LocalNow());
}

void TimeInGame::SetTime(const std::tm& local) {
  SetTime(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900, local.tm_min, local.tm_hour,
          local.tm_sec);
}

// Takes day first and minutes before hours, while the constructor takes year first and hours
// before minutes. All are ints, so the compiler will not notice swapped arguments.
void TimeInGame::SetTime(int day, int month, int year, int minutes, int hours, int second) {
  Day = day;
  Month = month;
  Year = year;
  Minutes = minutes;
  Hours = hours;
  Second = second;
}

bool TimeInGame::IsValid() const {
  // The year limit and the lower bounds come before the unsigned casts, so a negative month or day
  // never reaches them. ymd.ok() then rejects dates such as 30 February.
  if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1) return false;
  std::chrono::year_month_day ymd{std::chrono::year{Year},
                                  std::chrono::month{static_cast<unsigned>(Month)},
                                  std::chrono::day{static_cast<unsigned>(Day)}};
  return ymd.ok() && Hours >= 0 && Hours < 24 && Minutes >= 0 && Minutes < 60 && Second >= 0 &&
         Second < 60;
}

bool TimeInGame::IsZero() const {
  return *this == TimeInGame();
}

std::tm TimeInGame::DateTime() const {
  if (!IsValid()) return LocalNow();
  std::tm t{};
  t.tm_year = Year - 1900;
  t.tm_mon = Month - 1;
  t.tm_mday = Day;
  t.tm_hour = Hours;
  t.tm_min = Minutes;
  t.tm_sec = Second;
  // A negative value leaves it to mktime to work out whether daylight saving applies.
  t.tm_isdst = -1;
  return t;
}

// A side that is not a valid date counts as the current time, so an all-zero date compares as
// after yesterday and before Latest().
int TimeInGame::CompareTo(const TimeInGame& other) const {
  int64_t a = CivilSeconds(DateTime());
  int64_t b = CivilSeconds(other.DateTime());
  return a < b ? -1 : (a > b ? 1 : 0);
}

// Compares the raw fields without DateTime, so an all-zero date matches no real day instead of
// standing for today.
bool TimeInGame::IsSameDay(const std::tm& local) const {
  return Day == local.tm_mday && Month == local.tm_mon + 1 && Year == local.tm_year + 1900;
}

double TimeInGame::CountDays() const {
  return CountMinutes() / (24.0 * 60.0);
}

double TimeInGame::CountMinutes() const {
  std::tm from = DateTime();
  // Counting starts at midnight: for a date of yesterday, read at noon today, the result is 2160
  // minutes, which CountDays turns into 1.5. A future date gives a negative number.
  from.tm_hour = from.tm_min = from.tm_sec = 0;
  return static_cast<double>(CivilSeconds(LocalNow()) - CivilSeconds(from)) / 60.0;
}

int TimeInGame::GetYear(const TimeInGame& c1, const TimeInGame& c2) {
  return c2.Year - c1.Year;
}
int TimeInGame::GetMonth(const TimeInGame& c1, const TimeInGame& c2) {
  return GetYear(c1, c2) * 12 + c2.Month - c1.Month;
}
// Each unit builds on the next larger one, and the sign is positive when c2 is later. From 31
// January to 1 March this gives 2 * 30 + 1 - 31 = 30 days, where a common year has 29.
int TimeInGame::GetDay(const TimeInGame& c1, const TimeInGame& c2) {
  return GetMonth(c1, c2) * 30 + c2.Day - c1.Day;
}
int TimeInGame::GetHours(const TimeInGame& c1, const TimeInGame& c2) {
  return GetDay(c1, c2) * 24 + c2.Hours - c1.Hours;
}
int TimeInGame::GetMinutes(const TimeInGame& c1, const TimeInGame& c2) {
  return GetHours(c1, c2) * 60 + c2.Minutes - c1.Minutes;
}
int TimeInGame::GetSecond(const TimeInGame& c1, const TimeInGame& c2) {
  return GetMinutes(c1, c2) * 60 + c2.Second - c1.Second;
}

std::string TimeInGame::ToString() const {
  return std::to_string(Day) + "/" + std::to_string(Month) + "/" + std::to_string(Year);
}
