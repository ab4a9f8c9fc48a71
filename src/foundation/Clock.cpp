/*
 * Derives the game's time from the device clock through one shared state: either a frozen moment
 * or an offset added to the device time. Now() is the single reader of that state for the time,
 * and the setters replace it whole, except Advance, which shifts whichever of the two is in force.
 * The rest converts between epoch seconds and local calendar text, strictly enough that impossible
 * dates are refused.
 */
#include "foundation/Clock.hpp"

#include <charconv>
#include <chrono>
#include <cstdio>

namespace {

struct State {
  bool frozen = false;
  std::time_t frozenAt = 0;
  std::time_t offset = 0;  // added to the device clock when not frozen
};

// Created on first use, so the clock also works when called during static initialisation.
State& S() {
  static State s;
  return s;
}

std::time_t DeviceNow() {
  return std::time(nullptr);
}

bool ReadInt(const std::string& text, size_t at, size_t width, int& out) {
  if (at + width > text.size()) return false;
  // Digits are checked first because from_chars would accept a minus sign, reading "-5" as a
  // two-character number.
  for (size_t i = at; i < at + width; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  auto [p, ec] = std::from_chars(text.data() + at, text.data() + at + width, out);
  return ec == std::errc() && p == text.data() + at + width;
}

}  // namespace

std::time_t Clock::Now() {
  const State& s = S();
  return s.frozen ? s.frozenAt : DeviceNow() + s.offset;
}

std::tm Clock::LocalNow() {
  std::time_t t = Now();
  std::tm local{};
  localtime_r(&t, &local);
  return local;
}

void Clock::StartAt(std::time_t t) {
  // If the device reads 1000 and `t` is 5000, the offset is 4000; ten seconds later Now() gives
  // 5010.
  S() = State{.frozen = false, .frozenAt = 0, .offset = t - DeviceNow()};
}

void Clock::Freeze(std::time_t t) {
  S() = State{.frozen = true, .frozenAt = t, .offset = 0};
}

void Clock::Advance(std::time_t seconds) {
  State& s = S();
  if (s.frozen)
    s.frozenAt += seconds;
  else
    s.offset += seconds;
}

void Clock::Reset() {
  S() = State{};
}

bool Clock::IsMoved() {
  // Only a net shift counts: advancing by 60 and then by -60 on a running clock reads as not
  // moved.
  return S().frozen || S().offset != 0;
}

std::optional<std::time_t> Clock::FromLocal(int year, int month, int day, int hours, int minutes,
                                            int seconds) {
  using namespace std::chrono;
  if (year < 1900 || year > 9999 || month < 1 || month > 12) return std::nullopt;
  year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                     std::chrono::day{static_cast<unsigned>(day < 0 ? 0 : day)}};
  // mktime would quietly roll 30 February over into March, so the date is validated before it gets
  // there.
  if (!ymd.ok() || hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 ||
      seconds > 59)
    return std::nullopt;
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hours;
  tm.tm_min = minutes;
  tm.tm_sec = seconds;
  tm.tm_isdst = -1;  // whatever the zone says for that date
  std::time_t t = std::mktime(&tm);
  // mktime reports failure as -1, so the second just before the epoch is refused too.
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  return t;
}

std::optional<std::time_t> Clock::ParseLocal(const std::string& text) {
  // 2027-01-05T10:00:00
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':')
    return std::nullopt;
  // Filled by the checks below, which stop at the first bad field, so FromLocal sees them only
  // when all six are set.
  int y, mo, d, h, mi, s;
  if (!ReadInt(text, 0, 4, y) || !ReadInt(text, 5, 2, mo) || !ReadInt(text, 8, 2, d) ||
      !ReadInt(text, 11, 2, h) || !ReadInt(text, 14, 2, mi) || !ReadInt(text, 17, 2, s))
    return std::nullopt;
  return FromLocal(y, mo, d, h, mi, s);
}

std::string Clock::FormatLocal(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return buf;
}
