// The loader, a toast and a notification through the real program, saved under the build
// folder (ui-*.png) for a person to look at; the checks are simple pixel facts.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ProgramShot.hpp"

namespace fs = std::filesystem;

namespace {

using program_shot::Near;
using program_shot::Shot;
using program_shot::Take;

TEST(UIScreenshot, TheLoaderShowsItsBarFillingFromTheLeft) {
  for (const char* language : {"en", "vi"}) {
    SCOPED_TRACE(language);
    Shot shot;
    // The assertion has to stop the test on failure, because At reads through the surface pointer,
    // which is null when no picture was loaded. The language in the name keeps one PNG for each
    // pass.
    ASSERT_TRUE(Take(shot, std::string("loading-") + language,
                     std::string("--scene loading --frames 12 --language ") + language));
    // At counts rows from the top, so 790 up from the bottom edge is row 1130.
    const int barY = 1920 - 790;  // the bar's middle
    EXPECT_TRUE(Near(shot.At(180, barY), 255, 196, 64)) << "the filled part at the left";
    SDL_Color right = shot.At(890, barY);
    EXPECT_FALSE(Near(right, 255, 196, 64)) << "the bar is not full yet";
    // The three channels must add up to less than 390, an average under 130.
    EXPECT_LT(right.r + right.g + right.b, 3 * 130) << "the empty track is dark";
  }
}

TEST(UIScreenshot, AToastSitsNearTheTopOfTheGame) {
  Shot shot;
  ASSERT_TRUE(Take(shot, "toast", "--scene toast --frames 40 --language vi"));
  EXPECT_TRUE(Near(shot.At(900, 305), 28, 33, 51)) << "the toast's dark pill";
  // Same column, 395 rows lower: a frame filled with the pill's colour would pass the first check
  // but fails here.
  SDL_Color below = shot.At(900, 700);
  EXPECT_FALSE(Near(below, 28, 33, 51)) << "the game shows under it";
}

TEST(UIScreenshot, ANotificationIsACardOverADimmedGame) {
  for (const char* language : {"en", "vi"}) {
    SCOPED_TRACE(language);
    Shot shot;
    ASSERT_TRUE(Take(shot, std::string("notification-") + language,
                     std::string("--scene notification --frames 40 --language ") + language));
    EXPECT_TRUE(Near(shot.At(140, 1000), 255, 251, 243)) << "the card";
    // The wider tolerance of 24 accepts red from 34 to 82 instead of 40 to 76.
    EXPECT_TRUE(Near(shot.At(150, 640), 58, 96, 178, 24)) << "the title band";
    // Both buttons are read on row 1140, so swapping their sides fails the test.
    EXPECT_TRUE(Near(shot.At(460, 1140), 228, 86, 78, 30)) << "the No button";
    EXPECT_TRUE(Near(shot.At(900, 1140), 72, 182, 92, 30)) << "the Yes button";
    SDL_Color outside = shot.At(540, 1800);
    EXPECT_LT(outside.r + outside.g + outside.b, 3 * 120) << "the game behind is dimmed";
  }
}

}  // namespace
