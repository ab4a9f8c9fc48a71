// The wheel and the shop through the real program, in both languages, saved under the build
// folder (ui-*.png) for a person to look at; the checks are simple pixel facts.
#include <gtest/gtest.h>

#include "../ui/ProgramShot.hpp"

namespace {

using program_shot::Near;
using program_shot::Shot;
using program_shot::Take;

TEST(RewardScreenshot, TheWheelStandsUnderItsPointerWithSectorZeroOnTop) {
  for (const char* language : {"en", "vi"}) {
    SCOPED_TRACE(language);
    Shot shot;
    ASSERT_TRUE(
        Take(shot, std::string("wheel-") + language,
             std::string("--scene wheel --frames 150 --now 2027-01-05T10:00:00 --language ") +
                 language));
    bool pointer = false;
    for (int y = 340; y < 480 && !pointer; y += 4) pointer = Near(shot.At(540, y), 229, 72, 77, 30);
    EXPECT_TRUE(pointer) << "the red pointer above the wheel";
    EXPECT_TRUE(Near(shot.At(470, 520), 255, 196, 64, 30)) << "sector 0 under it";
    EXPECT_TRUE(Near(shot.At(540, 850), 255, 214, 90, 30)) << "the hub";
  }
}

TEST(RewardScreenshot, TheShopTabShowsItsCardAndTheVideoGiftsButton) {
  for (const char* language : {"en", "vi"}) {
    SCOPED_TRACE(language);
    Shot shot;
    ASSERT_TRUE(Take(shot, std::string("shop-") + language,
                     std::string("--scene shop --frames 150 --language ") + language));
    EXPECT_TRUE(Near(shot.At(120, 330), 255, 168, 48, 24)) << "the title band";
    EXPECT_TRUE(Near(shot.At(990, 700), 170, 92, 220, 30)) << "the video gifts button";
  }
}

}  // namespace
