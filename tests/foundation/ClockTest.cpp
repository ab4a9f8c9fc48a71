/*
 * Checks the clock that the rest of the game reads: parsing and formatting local times, freezing,
 * advancing and restarting it, and the command-line flag that carries a start time. The clock's
 * state is shared by the whole process, so each test moves it and the fixture puts it back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "CommandLine.hpp"
#include "foundation/Clock.hpp"
#include "foundation/UtilityGame.hpp"
#include "profile/TimeInGame.hpp"

namespace {

class ClockTest : public ::testing::Test {
 protected:
  // Runs even after a failed assertion, so a moved clock does not reach the next test.
  void TearDown() override { Clock::Reset(); }
};

TEST_F(ClockTest, ParsesLocalTextsAndRejectsWhatIsNoDate) {
  struct Case {
    const char* text;
    bool ok;
  };
  // 2028 is a leap year and 2027 is not, which decides the two 29 February cases. The text with a
  // plus sign has the right length and would pass a lenient number parser, so each position must
  // be checked for a digit.
  const Case cases[] = {
      {"2027-01-05T10:00:00", true},  {"2028-02-29T23:59:59", true},
      {"2027-02-29T10:00:00", false}, {"2027-13-01T10:00:00", false},
      {"2027-01-05T24:00:00", false}, {"2027-01-05 10:00:00", false},
      {"2027-1-5T10:00:00", false},   {"2027-01-05T10:00", false},
      {"+027-01-05T10:00:00", false}, {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Clock::ParseLocal(c.text).has_value(), c.ok) << c.text;
  auto t = Clock::ParseLocal("2027-01-05T10:00:00");
  ASSERT_TRUE(t);
  EXPECT_EQ(Clock::FormatLocal(*t), "2027-01-05T10:00:00");
}

TEST_F(ClockTest, FrozenClockMovesOnlyWhenAdvanced) {
  std::time_t start = *Clock::ParseLocal("2027-01-05T10:00:00");
  Clock::Freeze(start);
  EXPECT_TRUE(Clock::IsMoved());
  EXPECT_EQ(Clock::Now(), start);
  Clock::Advance(86400);
  EXPECT_EQ(Clock::FormatLocal(Clock::Now()), "2027-01-06T10:00:00");
  // Two days back from the 6th gives the 4th, so a negative step may go behind the starting time.
  Clock::Advance(-2 * 86400);
  EXPECT_EQ(Clock::FormatLocal(Clock::Now()), "2027-01-04T10:00:00");
  Clock::Reset();
  EXPECT_FALSE(Clock::IsMoved());
  // The two clocks are read one after the other, so a second may tick over in between.
  EXPECT_LE(std::abs(Clock::Now() - std::time(nullptr)), 2);
}

TEST_F(ClockTest, StartedClockRunsOnFromTheGivenTime) {
  std::time_t start = *Clock::ParseLocal("2030-06-01T08:30:00");
  Clock::StartAt(start);
  std::time_t read = Clock::Now();
  EXPECT_GE(read, start);
  EXPECT_LE(read, start + 2);
}

TEST_F(ClockTest, DateRecordsAndFormattingReadTheMovedClock) {
  Clock::Freeze(*Clock::ParseLocal("2027-01-05T10:11:12"));
  TimeInGame now = TimeInGame::Now();
  EXPECT_EQ(now, TimeInGame(2027, 1, 5, 10, 11, 12));
  std::tm local = UtilityGame::LocalNow();
  // tm_year counts from 1900.
  EXPECT_EQ(local.tm_year + 1900, 2027);
  EXPECT_EQ(local.tm_mday, 5);
}

TEST_F(ClockTest, NowFlagIsCheckedWithTheOtherFlags) {
  auto good = app::ParseCommandLine({"--now", "2027-01-05T10:00:00"});
  ASSERT_TRUE(good.ok) << good.error;
  ASSERT_TRUE(good.options.now);
  EXPECT_EQ(Clock::FormatLocal(static_cast<std::time_t>(*good.options.now)), "2027-01-05T10:00:00");
  for (const char* bad : {"2027-02-30T10:00:00", "tomorrow", ""}) {
    auto r = app::ParseCommandLine({"--now", bad});
    EXPECT_FALSE(r.ok) << bad;
    // The message has to name the flag, so the user can tell which argument was wrong.
    EXPECT_NE(r.error.find("--now"), std::string::npos);
  }
  EXPECT_FALSE(app::ParseCommandLine({"--now"}).ok);
  EXPECT_FALSE(Clock::IsMoved());  // reading the flags never moves the clock
  EXPECT_NE(app::Usage().find("--now"), std::string::npos);
}

}  // namespace
