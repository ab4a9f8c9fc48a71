/*
 * Checks the text helpers of the game: composite formatting, money and number shortening, version
 * numbers, times and dates, colours and title case. Most tests run a table of inputs and expected
 * texts through one function and print the input when a row fails. The rows concentrate on the
 * edges, where rounding, tier limits, overflow, malformed input or multi-byte letters change the
 * result.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "foundation/UtilityGame.hpp"
#include "foundation/XMathf.hpp"

namespace {

using namespace std::chrono_literals;

// One row for both format tests; the malformed ones are compared with a fixed error text instead
// of expected.
struct FormatCase {
  const char* format;
  std::vector<FormatArg> args;
  const char* expected;
};

TEST(UtilityGameFormat, CompositeFormatting) {
  // In a custom pattern a comma between digit places turns on grouping (1234.567 gives 1,235),
  // while a trailing one divides by a thousand (12345 gives 12). A percent sign multiplies by 100,
  // and a second section after the semicolon formats negatives without their own sign. Arguments
  // keep their type: -1 in hex has 8 digits as an int and 16 as an int64_t. A positive width pads
  // on the left, a negative one on the right.
  const std::vector<FormatCase> cases = {
      {"{0}", {5}, "5"},
      {"{1:00} {0}", {1, 2}, "02 1"},
      {"{0:00}", {-5}, "-05"},
      {"{0:00}", {123}, "123"},
      {"{0:n0}", {int64_t{1234567}}, "1,234,567"},
      {"{0:n0}", {int64_t{-1234567}}, "-1,234,567"},
      {"{0:N1}", {1234.56}, "1,234.6"},
      {"{0:0.#}", {12.3}, "12.3"},
      {"{0:0.#}", {10.0}, "10"},
      {"{0:0.#}", {1.25}, "1.3"},  // halves round away from zero
      {"{0:0.#}", {-1.25}, "-1.3"},
      {"{0:0.#}", {-0.04}, "0"},     // no "-0"
      {"{0:0.#}", {12.3f}, "12.3"},  // a float is not shown with its binary noise
      {"{0:0}", {999.5}, "1000"},
      {"{0:0,0}", {5.0}, "05"},
      {"{0:0,0}", {1234.567}, "1,235"},
      {"{0:#,##0.00}", {1234567.891}, "1,234,567.89"},
      {"{0:0.00}", {0.005}, "0.01"},
      {"{0:0%}", {0.256}, "26%"},
      {"{0:0,}", {12345}, "12"},
      {"{0:0;(0)}", {-7}, "(7)"},
      {"{0:'#'0}", {7}, "#7"},
      {"{0:D2}", {7}, "07"},
      {"{0:D2}", {-7}, "-07"},
      {"{0:D2}", {123}, "123"},
      {"{0:X2}", {255}, "FF"},
      {"{0:X2}", {uint8_t{10}}, "0A"},
      {"{0:x}", {-1}, "ffffffff"},
      {"{0:X}", {int64_t{-1}}, "FFFFFFFFFFFFFFFF"},
      {"{0:F1}", {2.25}, "2.3"},
      {"{0}", {0.1f}, "0.1"},
      {"{0}", {-2.5}, "-2.5"},
      {"{0}", {1e20}, "1E+20"},
      {"{0}", {0.0001}, "0.0001"},
      {"{0}", {true}, "True"},
      {"{0:00}", {"text"}, "text"},
      {"{0,5}|{1,-4}|", {"ab", 7}, "   ab|7   |"},
      {"{{{0}}}", {3}, "{3}"},
      {"no items", {}, "no items"},
      {"{0}{0}", {"x"}, "xx"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UtilityGame::Format(c.format, c.args), c.expected) << c.format;
}

TEST(UtilityGameFormat, MalformedFormatGivesErrorText) {
  // Each row breaks one rule: braces that do not pair, an index that is not a number or has no
  // argument, a missing width, an unknown specifier, or D and X given a double. The caller gets
  // the error text and no exception.
  const std::vector<FormatCase> cases = {
      {"{0", {1}, ""},    {"{0}}", {1}, ""},  {"}", {1}, ""},        {"{", {1}, ""},
      {"{a}", {1}, ""},   {"{-1}", {1}, ""},  {"{1}", {1}, ""},      {"{0}", {}, ""},
      {"{0,}", {1}, ""},  {"{0:00", {1}, ""}, {"{0:D2}", {1.5}, ""}, {"{0:X2}", {2.0}, ""},
      {"{0:Q}", {1}, ""}, {"{ 0}", {1}, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UtilityGame::Format(c.format, c.args), "Error Content!") << c.format;
}

TEST(UtilityGameAmounts, FormatMoneyGroupsFromTheRight) {
  // The sign is not a digit: counting it would put a comma right after it whenever the digits fill
  // whole groups, as in -123 or -123456.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"", ""},
      {"999", "999"},
      {"1000", "1,000"},
      {"123456", "123,456"},
      {"1234567", "1,234,567"},
      {"-123", "-123"},
      {"-1234", "-1,234"},
      {"-123456", "-123,456"},
  };
  for (auto [in, out] : cases) EXPECT_EQ(UtilityGame::formatMoney(in), out) << in;
  EXPECT_EQ(UtilityGame::formatMoney(int64_t{1234567}), "1,234,567");
}

TEST(UtilityGameAmounts, FormatMoneyBackReadsGroupedText) {
  // The largest int64_t is still read; one more overflows and gives 0, the same answer as for text
  // with a stray letter.
  const std::vector<std::pair<const char*, int64_t>> cases = {
      {"1,234,567", 1234567},
      {"-1,234", -1234},
      {"999", 999},
      {"9,223,372,036,854,775,807", INT64_MAX},
      {"9,223,372,036,854,775,808", 0},  // overflow
      {"12a", 0},
      {"", 0},
  };
  for (auto [in, out] : cases) EXPECT_EQ(UtilityGame::formatMoneyBack(in), out) << in;
}

TEST(UtilityGameAmounts, FormatNumber) {
  EXPECT_EQ(UtilityGame::FormatNumber(0), "0");
  EXPECT_EQ(UtilityGame::FormatNumber(1000), "1,000");
  EXPECT_EQ(UtilityGame::FormatNumber(-1000000), "-1,000,000");
  // The magnitude of INT64_MIN does not fit an int64_t, so negating it before formatting would
  // overflow.
  EXPECT_EQ(UtilityGame::FormatNumber(INT64_MIN), "-9,223,372,036,854,775,808");
}

TEST(UtilityGameAmounts, ConvertKMTOfInt) {
  // Shortening starts at 10000 and cuts to one decimal without rounding: 999999 gives 999.9K, not
  // 1000K, and 10099 gives 10K because the decimal is 0.
  const std::vector<std::pair<int, const char*>> cases = {
      {-5, "-5"},        {0, "0"},          {9999, "9999"},        {10000, "10K"},
      {10099, "10K"},    {12345, "12.3K"},  {999999, "999.9K"},    {1000000, "1M"},
      {1250000, "1.2M"}, {1299999, "1.2M"}, {999999999, "999.9M"}, {1000000000, "1B"},
      {INT_MAX, "2.1B"},
  };
  for (auto [in, out] : cases) EXPECT_EQ(UtilityGame::ConvertKMT(in), out) << in;
}

TEST(UtilityGameAmounts, ConvertKMTOfFloatHasATrillionTier) {
  // Below 10000 the fraction is kept, as in 9999.5. The T tier starts above the range of an int,
  // so only this overload can reach it.
  const std::vector<std::pair<float, const char*>> cases = {
      {9999.5f, "9999.5"}, {10000.f, "10K"},   {12345.f, "12.3K"}, {1250000.f, "1.2M"},
      {1e9f, "1B"},        {9.99e11f, "999B"}, {2e12f, "2T"},      {1.25e12f, "1.2T"},
  };
  for (auto [in, out] : cases) EXPECT_EQ(UtilityGame::ConvertKMT(in), out) << in;
}

struct TierCase {
  double value;
  // Whether a space goes between the number and its suffix.
  bool space;
  const char* k;
  const char* autoText;
  const char* d;
};

TEST(UtilityGameAmounts, MoneyTiers) {
  // These functions round to whole units, unlike ConvertKMT: 1500 gives 2 K. The tier is chosen
  // before rounding, so 999999999 stays in M and reads 1000M. formatMoneyD pads to two digits and
  // stays in K, giving 1,235 K for 1234567. Below 1000 the fraction is cut, so 999.9 gives 999.
  const std::vector<TierCase> cases = {
      {999, false, "999", "999", "999"},
      {999.9, false, "999", "999", "999"},
      {1000, false, "1K", "1K", "01K"},
      {1500, true, "2 K", "2 K", "02 K"},
      {1234567, true, "1 M", "1 M", "1,235 K"},
      {999999999, false, "1000M", "1000M", "1,000,000K"},
      {1e9, false, "", "1B", ""},
      {2.5e9, true, "", "3 B", ""},
      {1e12, false, "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UtilityGame::formatMoneyK(c.value, c.space), c.k) << c.value;
    EXPECT_EQ(UtilityGame::formatMoneyAuto(c.value, c.space), c.autoText) << c.value;
    EXPECT_EQ(UtilityGame::formatMoneyD(c.value, c.space), c.d) << c.value;
  }
}

TEST(UtilityGameAmounts, NickNameCountsCharactersNotBytes) {
  EXPECT_EQ(UtilityGame::formatNickName("Archer", 3), "Arc...");
  EXPECT_EQ(UtilityGame::formatNickName("Archer", 6), "Archer");
  // In UTF-8 the third letter takes three bytes, so a cut after three bytes would split it. A name
  // exactly as long as the limit gets no dots.
  EXPECT_EQ(UtilityGame::formatNickName("Trần Văn", 3), "Trầ...");
  EXPECT_EQ(UtilityGame::formatNickName("Trần", 4), "Trần");
}

TEST(UtilityGameAmounts, VersionNumbers) {
  // Each part weighs a hundred times the next: 2.10.5 gives 20000 + 1000 + 5 = 21005. A part that
  // is missing or not a number counts as 0, so x.1.1 gives 101.
  EXPECT_EQ(UtilityGame::ConvertVersionToNumber("1.2.3"), 10203);
  EXPECT_EQ(UtilityGame::ConvertVersionToNumber("2.10.5"), 21005);
  EXPECT_EQ(UtilityGame::ConvertVersionToNumber("1.2"), 10200);
  EXPECT_EQ(UtilityGame::ConvertVersionToNumber("x.1.1"), 101);
  EXPECT_GT(UtilityGame::ConvertVersionToNumber(UtilityGame::GetVersion()), 0);
}

TEST(UtilityGameTimes, CountDown) {
  // Leading units that are zero are left out, and hours do not wrap at a day: 90061 is 25 * 3600 +
  // 60 + 1.
  const std::vector<std::pair<int64_t, const char*>> cases = {
      {0, "00S"},        {59, "59S"},           {60, "01M 00S"},
      {3599, "59M 59S"}, {3600, "01H 00M 00S"}, {90061, "25H 01M 01S"},
  };
  for (auto [in, out] : cases) EXPECT_EQ(UtilityGame::GetTimeRemainCountDown(in), out) << in;
}

TEST(UtilityGameTimes, SpansAndTimesOfDay) {
  EXPECT_EQ(UtilityGame::TimeSpanToString(26h + 5min + 3s), "26:05:03");
  EXPECT_EQ(UtilityGame::TimeSpanToString(0s), "00:00:00");
  EXPECT_EQ(UtilityGame::TimeSpanToString(1999ms), "00:00:01");
  EXPECT_EQ(UtilityGame::ConvertIntTimeToString(3725), "01:02:05");
  EXPECT_EQ(UtilityGame::ConvertIntTimeToString(90061), "01:01:01");  // wraps at a day
  // Drops whole days, so 26 hours become 02, whereas TimeSpanToString keeps 26 for the same span.
  EXPECT_EQ(UtilityGame::ConvertTimeSpawnToString(26h + 5min + 3s), "02:05:03");
  auto tod = UtilityGame::ConvertIntTime(90061);
  EXPECT_EQ(tod.hours().count(), 1);
  EXPECT_EQ(tod.minutes().count(), 1);
  EXPECT_EQ(tod.seconds().count(), 1);
  EXPECT_EQ(UtilityGame::ConvertTime(125), std::make_pair(2, 5));
}

TEST(UtilityGameTimes, CompactDateTextRoundTrips) {
  std::tm t{};
  t.tm_year = 2023 - 1900;
  // tm_mon counts from 0, so 5 is June and is written as 06; tm_year counts from 1900.
  t.tm_mon = 5;
  t.tm_mday = 5;
  t.tm_hour = 9;
  t.tm_min = 8;
  t.tm_sec = 7;
  EXPECT_EQ(UtilityGame::ConvertTimeToString(t), "20230605090807");
  auto back = UtilityGame::ConvertStringTime("20230605090807");
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->tm_year, t.tm_year);
  EXPECT_EQ(back->tm_mon, t.tm_mon);
  EXPECT_EQ(back->tm_mday, t.tm_mday);
  EXPECT_EQ(back->tm_hour, t.tm_hour);
  EXPECT_EQ(back->tm_min, t.tm_min);
  EXPECT_EQ(back->tm_sec, t.tm_sec);
  // In turn a digit short, month 13, 30 February, a sign in the month field with the length still
  // right, and hour 25.
  for (const char* bad : {"2023060509080", "20231305090807", "20230230000000", "2023-605090807",
                          "20230605250807", ""})
    EXPECT_FALSE(UtilityGame::ConvertStringTime(bad).has_value()) << bad;
}

TEST(UtilityGameTimes, DateFromServerText) {
  // The first word is skipped, and the day, month and year follow. The time of day is not taken
  // over, so the hour is 0 although the text says 10.
  std::tm t = UtilityGame::GetTimeFromString("Thu, 05 Jun 2023 10:00:00 GMT");
  EXPECT_EQ(t.tm_year, 2023 - 1900);
  EXPECT_EQ(t.tm_mon, 5);
  EXPECT_EQ(t.tm_mday, 5);
  EXPECT_EQ(t.tm_hour, 0);
  t = UtilityGame::GetTimeFromString("x 29 02 2024");
  EXPECT_EQ(t.tm_mon, 1);
  EXPECT_EQ(t.tm_mday, 29);

  // Text that gives no valid date falls back to the current local date; 29 February 2023 is such a
  // case. Only year and day are compared, since the clock moves on between the calls.
  std::tm before = UtilityGame::LocalNow();
  for (const char* bad : {"garbage", "x 29 02 2023", "Thu, 05 Foo 2023", ""}) {
    std::tm now = UtilityGame::GetTimeFromString(bad);
    EXPECT_EQ(now.tm_year, before.tm_year) << bad;
    EXPECT_EQ(now.tm_yday, before.tm_yday) << bad;
  }
}

TEST(UtilityGameColours, Tags) {
  EXPECT_EQ(UtilityGame::SetColorString("Hi", "FF0000"), "<color=#FF0000>Hi</color>");
  // The text is a value, not a format of its own.
  EXPECT_EQ(UtilityGame::SetColorString("{0}", "00FF00"), "<color=#00FF00>{0}</color>");
  EXPECT_EQ(UtilityGame::ConvertToImageFont("Gold"), ":gold:");
  EXPECT_EQ(XMathf::ToNGUITextFormat("Go", engine::Color::red()), "[FF0000]Go[-]");
  EXPECT_EQ(XMathf::ToNGUITextFormat("Go", "12AB34"), "[12AB34]Go[-]");
}

TEST(UtilityGameColours, HexToColor) {
  // The # or 0x prefix is optional, letters may be of either case, and two further digits set the
  // alpha: 80 is 128.
  EXPECT_EQ(UtilityGame::HexToColor("#FF8000"), engine::Color::FromBytes(255, 128, 0));
  EXPECT_EQ(UtilityGame::HexToColor("0x00FF0080"), engine::Color::FromBytes(0, 255, 0, 128));
  EXPECT_EQ(UtilityGame::HexToColor("ff8000"), engine::Color::FromBytes(255, 128, 0));
  // The three-digit short form is refused like a wrong digit, and the fallback is white.
  for (const char* bad : {"zz0000", "#FFF", "", "#FF00G0"})
    EXPECT_EQ(UtilityGame::HexToColor(bad), engine::Color::white()) << bad;
}

TEST(UtilityGameColours, BytesAndHex) {
  EXPECT_EQ(XMathf::ToByte(-1), 0);
  // 0.5 * 255 is 127.5 and is cut to 127, not rounded; values outside 0 to 1 are clamped.
  EXPECT_EQ(XMathf::ToByte(0.5f), 127);
  EXPECT_EQ(XMathf::ToByte(1), 255);
  EXPECT_EQ(XMathf::ToByte(2), 255);
  EXPECT_EQ(XMathf::ToRGBHex(engine::Color(1, 0.5f, 0, 0.3f)), "FF7F00");
  // With cutting, a channel that came back just under 10 would read 09, so this checks that bytes
  // survive the trip through Color.
  EXPECT_EQ(XMathf::ToRGBHex(UtilityGame::HexToColor("#0A0B0C")), "0A0B0C");
}

TEST(UtilityGameText, TitleCase) {
  // A word written wholly in capitals is kept, as NASA is; otherwise the first letter is raised
  // and the rest lowered. A hyphen starts a new word but an apostrophe does not, and runs of
  // spaces stay as they are.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"hello world", "Hello World"},
      {"hELLO wORLD", "Hello World"},
      {"NASA rocks", "NASA Rocks"},
      {"trần văn đức", "Trần Văn Đức"},
      {"ĐỨC", "ĐỨC"},
      {"o'neil-smith", "O'neil-Smith"},
      {"  two  spaces ", "  Two  Spaces "},
      {"", ""},
  };
  for (auto [in, out] : cases) EXPECT_EQ(UtilityGame::ToCamelCase(in), out) << in;
}

}  // namespace
