/*
 * Turns amounts, times, versions, colours and names into display text, and reads some of those
 * texts back. The format-string helpers end in Composite, which parses the format and throws on a
 * bad one; Checked and CheckedInto stand in front of it and put kFormatError in place of the
 * failed text. The case functions share another path: Decode reads one UTF-8 character, Cases
 * finds its upper and lower form, and Encode writes the chosen one. Nothing is stored here between
 * calls; the version and the frame time come from the engine, the local time from Clock.
 * IEChangeNumber is the one coroutine and spreads its work over frames.
 */
#include "foundation/UtilityGame.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "foundation/Clock.hpp"

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Composite formatting; throws FormatError on a malformed format.
// Appends to `out`.
void Composite(std::string& out, std::string_view f, const FormatArg* args, size_t count) {
  // One cursor walks the format, and each branch leaves it just past what it consumed. Text
  // appended before a throw stays in `out`, so a caller has to drop it or cut it back.
  size_t i = 0;
  auto skipSpaces = [&] {
    while (i < f.size() && f[i] == ' ') ++i;
  };
  while (i < f.size()) {
    char c = f[i];
    if (c == '}') {
      if (i + 1 < f.size() && f[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      throw FormatError("unmatched }");
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < f.size() && f[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    ++i;
    if (i >= f.size() || !IsDigit(f[i])) throw FormatError("bad index");
    // The limit is tested after each digit, so the value never passes 10000009 before the throw
    // and a long run of digits cannot overflow it. The width below is bounded the same way.
    size_t index = 0;
    while (i < f.size() && IsDigit(f[i])) {
      index = index * 10 + static_cast<size_t>(f[i] - '0');
      if (index > 1000000) throw FormatError("index too large");
      ++i;
    }
    // Spaces are accepted after the index and on both sides of the width, so "{0 , 5 }" reads like
    // "{0,5}".
    skipSpaces();
    int width = 0;
    bool left = false;
    if (i < f.size() && f[i] == ',') {
      ++i;
      skipSpaces();
      if (i < f.size() && f[i] == '-') {
        left = true;
        ++i;
      }
      if (i >= f.size() || !IsDigit(f[i])) throw FormatError("bad alignment");
      while (i < f.size() && IsDigit(f[i])) {
        width = width * 10 + (f[i] - '0');
        if (width > 100000) throw FormatError("alignment too large");
        ++i;
      }
      skipSpaces();
    }
    std::string_view specifier;
    if (i < f.size() && f[i] == ':') {
      // The specifier runs to the first '}', so it can contain neither brace: a '{' throws and a
      // '}' closes the item.
      size_t start = ++i;
      while (i < f.size() && f[i] != '}') {
        if (f[i] == '{') throw FormatError("brace in format specifier");
        ++i;
      }
      specifier = f.substr(start, i - start);
    }
    if (i >= f.size() || f[i] != '}') throw FormatError("unclosed item");
    ++i;
    if (index >= count) throw FormatError("index past the arguments");
    // A string argument without a width is appended straight from the argument, and a specifier
    // such as the one in "{0:00}" is not looked at on this path.
    if (const std::string* own = args[index].text(); own && width == 0) {
      out += *own;  // no copy to make
      continue;
    }
    std::string text = args[index].ToString(specifier);
    // Width counts characters, not bytes.
    auto chars = static_cast<int>(
        std::count_if(text.begin(), text.end(), [](char ch) { return (ch & 0xC0) != 0x80; }));
    // The width is a minimum: "abc" under "{0,5}" gets two spaces in front, under "{0,-5}" two
    // behind, and a longer text is never cut.
    if (chars < width) {
      std::string pad(static_cast<size_t>(width - chars), ' ');
      text = left ? text + pad : pad + text;
    }
    out += text;
  }
}

std::string Checked(std::string_view f, const FormatArg* args, size_t count) {
  // Built in a local string so that a failure halfway drops the finished part and the caller sees
  // the error text alone.
  std::string out;
  try {
    Composite(out, f, args, count);
  } catch (const std::exception&) {
    return UtilityGame::kFormatError;
  }
  return out;
}

void CheckedInto(std::string& out, std::string_view f, const FormatArg* args, size_t count) {
  // `out` may already hold the caller's text. Cutting back to this mark removes just what the
  // failed call appended.
  const size_t mark = out.size();
  try {
    Composite(out, f, args, count);
  } catch (const std::exception&) {
    out.resize(mark);
    out += UtilityGame::kFormatError;
  }
}

std::string Fmt(std::string_view f, std::initializer_list<FormatArg> args) {
  return Checked(f, args.begin(), args.size());
}

std::string Two(int64_t v) {
  return Fmt("{0:00}", {v});
}

// One decimal at most after truncating to the shown digit.
std::string Tier(double value, double unit, const char* suffix) {
  // Truncates to tenths of the unit before formatting, so that an amount is not shown as more than
  // it is. 12399 with unit 1000: 123.99 becomes 123, times 100 is 12300, divided by 1000 is 12.3.
  double shown = std::trunc(value / (unit / 10)) * (unit / 10) / unit;
  return FormatArg(shown).ToString("0.#") + suffix;
}

// The same in float arithmetic, which rounds 1999999991808 / 1e11 up to a whole 20.
std::string TierF(float value, float unit, const char* suffix) {
  float step = unit / 10;
  float shown = std::trunc(value / step) * step / unit;
  return FormatArg(shown).ToString("0.#") + suffix;
}

// Succeeds only when the whole text is a number that fits an int; a leading '-' is accepted, a '+'
// or a space is not. `out` can be written even on failure ("12x" stores 12), so use it only after
// true.
bool ParseInt(std::string_view s, int& out) {
  if (s.empty()) return false;
  auto res = std::from_chars(s.data(), s.data() + s.size(), out);
  return res.ec == std::errc() && res.ptr == s.data() + s.size();
}

bool ValidDate(int year, int month, int day) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month is checked before it indexes kDays. In the leap rule 2000 counts and 1900 does not.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  int days = kDays[month - 1];
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (month == 2 && leap) days = 29;
  return day <= days;
}

std::tm MakeLocal(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  // -1 asks mktime to work out whether daylight saving applies on that date.
  t.tm_isdst = -1;
  std::tm copy = t;
  // Fills in the weekday and daylight-saving flag; kept only if it moved nothing.
  if (std::mktime(&copy) != -1 && copy.tm_mday == day && copy.tm_hour == hour) return copy;
  // Reached when mktime fails or shifts the time, as with an hour skipped by a clock change. The
  // fields stay as requested, with the weekday left at 0 and the daylight-saving flag at -1.
  return t;
}

int MonthFromText(std::string_view s) {
  int n = 0;
  // A numeric month is returned without a range check, so "13" gives 13; GetTimeFromString leaves
  // the refusal to ValidDate.
  if (ParseInt(s, n)) return n;
  static constexpr const char* kMonths[] = {"january",   "february", "march",    "april",
                                            "may",       "june",     "july",     "august",
                                            "september", "october",  "november", "december"};
  std::string lower;
  for (char c : s) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (int m = 0; m < 12; ++m) {
    std::string_view full = kMonths[m];
    // Takes the full name or exactly its first three letters in either case: "Jun" and "JUNE" give
    // 6, while "Sept" matches nothing and gives 0, which ValidDate rejects.
    if (lower == full || (lower.size() == 3 && full.substr(0, 3) == lower)) return m + 1;
  }
  return 0;
}

// UTF-8 decoding and the letter cases of the scripts our languages use.
struct Utf8Char {
  char32_t cp;
  // Bytes used by the character. Decode never returns less than 1, so loops that step by it always
  // move on.
  size_t len;
};

// Needs i < s.size(). The high bits of the first byte choose the length: C3 A9 gives (3 << 6) |
// 0x29 = 0xE9 with len 2. A byte that starts no sequence, or one whose sequence is cut off by the
// end of the text, comes back as its own value with len 1.
Utf8Char Decode(std::string_view s, size_t i) {
  auto b = static_cast<unsigned char>(s[i]);
  auto cont = [&](size_t k) -> unsigned {
    return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) & 0x3Fu : 0u;
  };
  if (b < 0x80) return {b, 1};
  if ((b >> 5) == 6 && i + 1 < s.size()) return {((b & 0x1Fu) << 6) | cont(1), 2};
  if ((b >> 4) == 14 && i + 2 < s.size())
    return {((b & 0x0Fu) << 12) | (cont(1) << 6) | cont(2), 3};
  if ((b >> 3) == 30 && i + 3 < s.size())
    return {((b & 0x07u) << 18) | (cont(1) << 12) | (cont(2) << 6) | cont(3), 4};
  return {b, 1};
}

// The inverse of Decode, using the shortest form for the code point: 0xE9 becomes C3 A9 and 0x1EA5
// becomes E1 BA A5.
void Encode(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

using CasePair = std::pair<char32_t, char32_t>;

// Upper and lower forms of one letter; both equal the input for a non-letter.
CasePair Cases(char32_t c) {
  // In these blocks letters alternate upper, lower from `lo`.
  auto alternating = [&](char32_t lo) -> CasePair {
    // Parity is counted from the start of the block because some blocks begin on an odd code
    // point. With lo = 0x139, 0x13A is at offset 1 and so is the lower form of 0x139.
    return ((c - lo) % 2) == 0 ? CasePair{c, c + 1} : CasePair{c - 1, c};
  };
  if (c >= 'A' && c <= 'Z') return {c, c + 32};
  if (c >= 'a' && c <= 'z') return {c - 32, c};
  // 0xD7 and 0xF7 are the multiplication and division signs, which sit among the letters but have
  // no case.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return {c, c + 32};
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return {c - 32, c};
  // The capital of 0xFF lies outside its block, so the distance of 32 used above does not fit it.
  if (c == 0xFF || c == 0x178) return {0x178, 0xFF};
  // The ranges break at 0x138, 0x149 and 0x178, because after each of these the capitals move from
  // even to odd code points or back. One merged range would pair the wrong neighbours.
  for (auto [lo, hi] : {CasePair{0x100, 0x137}, CasePair{0x139, 0x148}, CasePair{0x14A, 0x177},
                        CasePair{0x179, 0x17E}, CasePair{0x1E00, 0x1E95}, CasePair{0x1EA0, 0x1EFF}})
    if (c >= lo && c <= hi) return alternating(lo);
  if (c == 0x1A0 || c == 0x1A1) return {0x1A0, 0x1A1};
  if (c == 0x1AF || c == 0x1B0) return {0x1AF, 0x1B0};
  // 0x3A2 is a hole among the capitals. Its counterpart 0x3C2, the final sigma, is therefore
  // treated as having no case and passes through both conversions unchanged.
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return {c, c + 32};
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return {c - 32, c};
  // The main Cyrillic letters are 32 apart, but the extra ones from 0x400 to 0x40F are 80 from
  // their lower forms.
  if (c >= 0x410 && c <= 0x42F) return {c, c + 32};
  if (c >= 0x430 && c <= 0x44F) return {c - 32, c};
  if (c >= 0x400 && c <= 0x40F) return {c, c + 80};
  if (c >= 0x450 && c <= 0x45F) return {c - 80, c};
  return {c, c};
}

bool IsWordChar(char32_t c) {
  // The apostrophe belongs to the word, so "don't" becomes "Don't" in ToCamelCase and not "Don'T".
  if (c == '\'' || (c >= '0' && c <= '9')) return true;
  auto [up, low] = Cases(c);
  if (up != low) return true;
  // Letters without case (ß, combining accents, other scripts) stay inside the word.
  return c == 0xDF || (c >= 0x300 && c <= 0x36F) || (c >= 0x370 && c < 0x2000) || c >= 0x3040;
}

}  // namespace

std::string UtilityGame::Format(std::string_view format, std::initializer_list<FormatArg> args) {
  return Checked(format, args.begin(), args.size());
}

std::string UtilityGame::Format(std::string_view format, const std::vector<FormatArg>& args) {
  return Checked(format, args.data(), args.size());
}

void UtilityGame::FormatInto(std::string& out, std::string_view format,
                             std::initializer_list<FormatArg> args) {
  CheckedInto(out, format, args.begin(), args.size());
}

std::string UtilityGame::formatMoney(std::string_view t) {
  if (t.size() < 4) return std::string(t);
  // A sign is not a digit: "-1234" groups as "-1,234", never "-,123".
  std::string_view sign = t.substr(0, t[0] == '-' || t[0] == '+' ? 1 : 0);
  std::string_view body = t.substr(sign.size());
  std::string out(sign);
  for (size_t i = 0; i < body.size(); ++i) {
    // `rem` counts the characters still to write, this one included. For "1234567" it is 6 at i =
    // 1 and 3 at i = 4, giving "1,234,567"; i > 0 keeps "123456" from starting with a comma.
    size_t rem = body.size() - i;
    if (i > 0 && rem % 3 == 0) out += ',';
    out += body[i];
  }
  return out;
}

int64_t UtilityGame::formatMoneyBack(std::string_view t) {
  std::string digits;
  for (char c : t)
    if (c != ',') digits += c;
  // from_chars takes a leading '-' but not a '+', which formatMoney lets through, so it is removed
  // first. A value outside the int64_t range ends as 0, like unreadable text.
  if (!digits.empty() && digits[0] == '+') digits.erase(0, 1);
  int64_t v = 0;
  auto res = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  if (res.ec != std::errc() || res.ptr != digits.data() + digits.size()) return 0;
  return v;
}

std::string UtilityGame::FormatNumber(int64_t number) {
  return Fmt("{0:n0}", {number});
}

std::string UtilityGame::ConvertKMT(int num) {
  // Shortening starts at 10000, not at 1000, so four-digit amounts stay exact. Negative amounts
  // also leave here and are written in full.
  if (num < 10000) return std::to_string(num);
  if (num < 1000000) return Tier(num, 1e3, "K");
  if (num < 1000000000) return Tier(num, 1e6, "M");
  return Tier(num, 1e9, "B");
}

std::string UtilityGame::ConvertKMT(float num) {
  if (num < 10000) return FormatArg(num).ToString("");
  if (num < 1e6f) return TierF(num, 1e3f, "K");
  if (num < 1e9f) return TierF(num, 1e6f, "M");
  if (num < 1e12f) return TierF(num, 1e9f, "B");
  return TierF(num, 1e12f, "T");
}

std::string UtilityGame::formatMoneyK(double t, bool isSpace) {
  // The cast drops the fraction, so 999.9 shows as 999. Negative amounts take this branch too.
  if (t < 1000) return formatMoney(static_cast<int64_t>(t));
  if (t < 1e6) return Fmt("{0:0}", {t / 1e3}) + (isSpace ? " K" : "K");
  if (t < 1e9) return Fmt("{0:0}", {t / 1e6}) + (isSpace ? " M" : "M");
  return "";
}

std::string UtilityGame::formatMoneyAuto(double t, bool isSpace) {
  // Everything below 10^9 is settled by formatMoneyK, so its empty result for larger amounts is
  // not reached from here.
  if (t < 1e9) return formatMoneyK(t, isSpace);
  if (t < 1e12) return Fmt("{0:0}", {t / 1e9}) + (isSpace ? " B" : "B");
  return "";
}

std::string UtilityGame::formatMoneyD(double money, bool isSpace) {
  if (money < 1000) return formatMoney(static_cast<int64_t>(money));
  // There is no M tier: 50000000 is shown as "50,000K".
  if (money < 1e9) return Fmt("{0:0,0}", {money / 1e3}) + (isSpace ? " K" : "K");
  return "";
}

std::string UtilityGame::formatNickName(std::string_view t, int characterNum) {
  if (characterNum < 0) characterNum = 0;
  size_t i = 0;
  int chars = 0;
  while (i < t.size() && chars < characterNum) {
    // Steps by whole characters, so the cut never lands inside a multi-byte letter. A name of
    // exactly characterNum characters ends the loop at its end and gets no dots.
    i += Decode(t, i).len;
    ++chars;
  }
  if (i >= t.size()) return std::string(t);
  return std::string(t.substr(0, i)) + "...";
}

int UtilityGame::ConvertVersionToNumber(std::string_view version) {
  int parts[3] = {0, 0, 0};
  // "1.12.3" gives 10000 + 1200 + 3 = 11203. Parts after the third are ignored. The second and
  // third must stay below 100 for the numbers to sort like the versions: 1.100.0 gives 20000, the
  // same as 2.0.0.
  for (int k = 0; k < 3; ++k) {
    size_t dot = version.find('.');
    std::string_view part = version.substr(0, dot);
    int v = 0;
    parts[k] = ParseInt(part, v) ? v : 0;
    if (dot == std::string_view::npos) break;
    version.remove_prefix(dot + 1);
  }
  return parts[0] * 10000 + parts[1] * 100 + parts[2];
}

std::string UtilityGame::GetVersion() {
  return engine::Application::version;
}

std::string UtilityGame::GetTimeRemainCountDown(int64_t timeRemain) {
  // Hours are not wrapped at a day, so 90000 seconds show 25 hours. For 11000 the parts are 3
  // hours, 200 / 60 = 3 minutes and 20 seconds.
  if (timeRemain >= 3600)
    return Fmt("{0:00}H {1:00}M {2:00}S",
               {timeRemain / 3600, timeRemain % 3600 / 60, timeRemain % 60});
  if (timeRemain < 60) return Fmt("{0:00}S", {timeRemain});
  return Fmt("{0:00}M {1:00}S", {timeRemain / 60, timeRemain % 60});
}

std::string UtilityGame::TimeSpanToString(std::chrono::milliseconds span) {
  // Part seconds are dropped. 93903000 ms is 93903 s, which gives 26:05:03.
  int64_t s = span.count() / 1000;
  return Fmt("{0:D2}:{1:D2}:{2:D2}", {s / 3600, s / 60 % 60, s % 60});
}

std::string UtilityGame::ConvertIntTimeToString(int64_t time) {
  // Whole days are removed first, so 93903 seconds give 02:05:03 where TimeSpanToString shows 26
  // hours.
  return Fmt("{0}:{1}:{2}", {Two(time % 86400 / 3600), Two(time / 60 % 60), Two(time % 60)});
}

std::string UtilityGame::ConvertTimeSpawnToString(std::chrono::milliseconds span) {
  return ConvertIntTimeToString(span.count() / 1000);
}

std::chrono::hh_mm_ss<std::chrono::seconds> UtilityGame::ConvertIntTime(int64_t time) {
  return std::chrono::hh_mm_ss<std::chrono::seconds>(std::chrono::seconds(time % 86400));
}

std::string UtilityGame::ConvertTimeToString(const std::tm& d) {
  char buf[32];
  // tm counts years from 1900 and months from 0, hence the two additions. Fixed widths with the
  // year first make the texts sort in time order, and ConvertStringTime relies on those positions.
  std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d", d.tm_year + 1900, d.tm_mon + 1,
                d.tm_mday, d.tm_hour, d.tm_min, d.tm_sec);
  return buf;
}

std::optional<std::tm> UtilityGame::ConvertStringTime(std::string_view text) {
  // Only the first 14 characters are read; anything after them is ignored.
  if (text.size() < 14) return std::nullopt;
  int f[6];
  const size_t at[6] = {0, 4, 6, 8, 10, 12}, len[6] = {4, 2, 2, 2, 2, 2};
  for (int k = 0; k < 6; ++k) {
    std::string_view part = text.substr(at[k], len[k]);
    // The digit test is needed besides ParseInt, which would accept a sign such as "-1" in a
    // two-character field.
    if (!std::all_of(part.begin(), part.end(), IsDigit) || !ParseInt(part, f[k]))
      return std::nullopt;
  }
  if (!ValidDate(f[0], f[1], f[2]) || f[3] > 23 || f[4] > 59 || f[5] > 59) return std::nullopt;
  return MakeLocal(f[0], f[1], f[2], f[3], f[4], f[5]);
}

std::tm UtilityGame::GetTimeFromString(std::string_view text) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  // Runs one step past the end so that the last field is stored as well. Two spaces in a row
  // produce an empty field and shift the later ones.
  for (size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == ' ') {
      fields.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  int year = 0, day = 0;
  // The size test must come first because it guards fields[1] to fields[3]. The time and zone
  // fields are not read, so the result is local midnight of that date.
  if (fields.size() >= 4 && ParseInt(fields[3], year) && ParseInt(fields[1], day)) {
    int month = MonthFromText(fields[2]);
    if (ValidDate(year, month, day)) return MakeLocal(year, month, day, 0, 0, 0);
  }
  return LocalNow();
}

std::tm UtilityGame::LocalNow() {
  return Clock::LocalNow();
}

// The parameters are taken by value because the coroutine still uses them after its waits, when
// the caller's own objects may be gone.
engine::Routine UtilityGame::IEChangeNumber(NumberLabel txt, double fromNum, double toNum,
                                            float tweenTime, float scaleNum, float delay) {
  if (delay > 0) co_await engine::WaitForSeconds{delay};
  double progress = 0;
  // The count is complete when progress reaches 1, which at this rate takes tweenTime / 2 seconds:
  // with tweenTime 2 the rate is 1 and the number arrives after one second.
  const double rate = 2.0 / tweenTime;
  if (txt.tweenScale) txt.tweenScale(scaleNum, tweenTime);
  auto show = [&](double value) {
    // Zero and negative values are both shown as "0".
    if (txt.setText) txt.setText(value > 0 ? formatMoney(std::llround(value)) : std::string("0"));
  };
  bool reached = false;
  while (progress < tweenTime) {
    progress += engine::Time::deltaTime * rate;
    double value = fromNum + (toNum - fromNum) * std::clamp(progress, 0.0, 1.0);
    show(value);
    // The clamp makes the last factor exactly 1, so the comparison normally holds on arrival. If
    // rounding keeps the sum off toNum, the loop runs on until progress reaches tweenTime and the
    // target is shown after it.
    if (value == toNum) {
      reached = true;
      progress = tweenTime;
    }
    co_await engine::NextFrame{};
  }
  // With tweenTime below 1 the loop ends before the count arrives; never leave it short.
  if (!reached) show(toNum);
  co_await engine::WaitForSeconds{0.05f};
}

std::string UtilityGame::SetColorString(std::string_view inputValue, std::string_view hexColorStr) {
  return Fmt("<color=#{1}>{0}</color>", {inputValue, hexColorStr});
}

void UtilityGame::AppendColorString(std::string& out, std::string_view inputValue,
                                    std::string_view hexColorStr) {
  // "<color=#{1}>{0}</color>" piece by piece: nothing is copied on the way.
  out += "<color=#";
  out += hexColorStr;
  out += '>';
  out += inputValue;
  out += "</color>";
}

engine::Color UtilityGame::HexToColor(std::string_view hex) {
  std::string h(hex);
  // Removes each "0x" and '#' wherever it stands, not just at the front.
  for (const char* cut : {"0x", "#"})
    for (size_t p; (p = h.find(cut)) != std::string::npos;) h.erase(p, std::strlen(cut));
  // Both characters must be hex digits: "1G" stops after one and fails. The length test keeps a
  // short text from being read past its end.
  auto byte = [&](size_t at, uint8_t& out) {
    if (at + 2 > h.size()) return false;
    unsigned v = 0;
    auto res = std::from_chars(h.data() + at, h.data() + at + 2, v, 16);
    out = static_cast<uint8_t>(v);
    return res.ec == std::errc() && res.ptr == h.data() + at + 2;
  };
  uint8_t r = 0, g = 0, b = 0, a = 255;
  // Alpha is read only when exactly 8 digits remain; with other lengths it stays 255 and the first
  // six digits decide. "#FF8000" gives 255, 128, 0, 255.
  if (!byte(0, r) || !byte(2, g) || !byte(4, b) || (h.size() == 8 && !byte(6, a))) {
    engine::Debug::LogWarning("not a colour: '" + std::string(hex) + "'");
    return engine::Color::white();
  }
  return engine::Color::FromBytes(r, g, b, a);
}

std::string UtilityGame::ConvertToImageFont(std::string_view resourceName) {
  std::string out = ":";
  // The cast to unsigned char is required, since tolower is undefined for negative char values.
  for (char c : resourceName) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out + ":";
}

std::string UtilityGame::ToCamelCase(std::string_view input) {
  std::string out;
  size_t i = 0;
  while (i < input.size()) {
    Utf8Char ch = Decode(input, i);
    if (!IsWordChar(ch.cp)) {
      out.append(input.substr(i, ch.len));
      i += ch.len;
      continue;
    }
    size_t end = i;
    // The word is scanned to its end before anything is written, because one lower-case letter
    // anywhere decides whether it is rewritten: "VIP hELLO" becomes "VIP Hello".
    bool hasLower = false;
    while (end < input.size()) {
      Utf8Char w = Decode(input, end);
      if (!IsWordChar(w.cp)) break;
      auto [up, low] = Cases(w.cp);
      if (up != low && w.cp == low) hasLower = true;
      end += w.len;
    }
    std::string_view word = input.substr(i, end - i);
    if (!hasLower) {
      out.append(word);  // an acronym keeps its capitals
    } else {
      bool first = true;
      for (size_t k = 0; k < word.size();) {
        Utf8Char w = Decode(word, k);
        auto [up, low] = Cases(w.cp);
        Encode(first ? up : low, out);
        // Only a letter with case uses up the capital, so leading digits or apostrophes pass it
        // on: "'tis" becomes "'Tis".
        if (up != low) first = false;
        k += w.len;
      }
    }
    i = end;
  }
  return out;
}

namespace {
std::string MapCase(std::string_view input, bool upper) {
  std::string out;
  out.reserve(input.size());
  for (size_t i = 0; i < input.size();) {
    Utf8Char ch = Decode(input, i);
    auto [up, low] = Cases(ch.cp);
    // A stray byte 0xE9 decodes to the same value as a real é, so the length test is what tells
    // them apart. Without it the byte would be replaced by a two-byte letter.
    if (up == low || (ch.cp >= 0x80 && ch.len == 1))
      out.append(input.substr(i, ch.len));  // also keeps bytes that are not UTF-8 as they are
    else
      Encode(upper ? up : low, out);
    i += ch.len;
  }
  return out;
}
}  // namespace

std::string UtilityGame::ToUpper(std::string_view input) {
  return MapCase(input, true);
}

std::string UtilityGame::ToLower(std::string_view input) {
  return MapCase(input, false);
}
