// The picture keeps its aspect inside any output, and the pointer lands on it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/input/Input.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/MediaTestFixture.hpp"

using namespace engine;

namespace {

TEST(FitPicture, KeepsTheAspectCentredInAnyOutput) {
  struct Case {
    int outW, outH, aw, ah;
    PictureRect expected;
  };
  const Case cases[] = {
      {540, 960, 9, 16, {0, 0, 540, 960}},        // exact: no bars
      {1080, 1920, 9, 16, {0, 0, 1080, 1920}},    // high-DPI drawable of the same window
      {1920, 1080, 9, 16, {656, 0, 607, 1080}},   // landscape monitor: bars left and right
      {1080, 2340, 9, 16, {0, 210, 1080, 1920}},  // tall phone: bars above and below
      {400, 300, 9, 16, {116, 0, 168, 300}},
      {541, 960, 9, 16, {0, 0, 540, 960}},  // one pixel too wide: the odd one goes left
      {1, 1, 9, 16, {0, 0, 1, 1}},          // never a zero picture
      {800, 600, 0, 0, {0, 0, 800, 600}},   // no aspect: fills
      {0, 0, 9, 16, {0, 0, 0, 0}},          // a window being closed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.outW) + "x" + std::to_string(c.outH));
    PictureRect r = FitPicture(c.outW, c.outH, c.aw, c.ah);
    EXPECT_EQ(r, c.expected) << r.x << "," << r.y << " " << r.width << "x" << r.height;
  }
}

TEST(WindowPointToPicture, ScalesHighDpiWindowsAndSkipsTheBars) {
  struct Case {
    const char* name;
    Vector2 point;
    int windowW, windowH, outW, outH;
    Vector2 expected;
  };
  const Case cases[] = {
      {"plain window", {270, 480}, 540, 960, 540, 960, {270, 480}},
      {"high-DPI: twice the pixels", {270, 480}, 540, 960, 1080, 1920, {540, 960}},
      {"landscape with bars", {960, 540}, 1920, 1080, 1920, 1080, {960 - 656, 540}},
      {"high-DPI landscape", {480, 270}, 960, 540, 1920, 1080, {960 - 656, 540}},
      {"on the left bar", {10, 10}, 1920, 1080, 1920, 1080, {10 - 656, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PictureRect pic = FitPicture(c.outW, c.outH, 9, 16);
    Vector2 got = WindowPointToPicture(c.point, c.windowW, c.windowH, c.outW, c.outH, pic);
    EXPECT_EQ(got, c.expected);
  }
}

// A landscape output, as a maximised window on a desktop monitor.
class LetterboxTest : public testing_media::WorldTest {
 protected:
  int width() const override { return 400; }
  int height() const override { return 300; }
  void SetUp() override {
    WorldTest::SetUp();
    display.SetPictureAspect(9, 16);
  }
};

TEST_F(LetterboxTest, TheGameDrawsIntoThePictureOnly) {
  EXPECT_EQ(display.width(), 168);
  EXPECT_EQ(display.height(), 300);
  camera->backgroundColor = Color::FromBytes(0, 0, 255);
  Frame();
  // Clearing paints the bars too; presenting blacks them out. Reads are in output
  // pixels, clipped to the picture.
  EXPECT_EQ(B(Pixel(200, 150)), 255);
  EXPECT_EQ(Pixel(50, 150), 0u) << "a read outside the picture";
  display.Present();
  SDL_RenderSetViewport(display.renderer(), nullptr);
  for (int x : {0, 100, 115, 284, 399}) {
    SCOPED_TRACE(x);
    uint32_t px = Pixel(x, 150);
    EXPECT_EQ(R(px) + G(px) + B(px), 0) << "bar not black";
  }
  EXPECT_EQ(B(Pixel(116, 150)), 255);
  EXPECT_EQ(B(Pixel(283, 150)), 255);
}

TEST_F(LetterboxTest, ScreenshotsHoldThePictureWithoutTheBars) {
  std::string file = ::testing::TempDir() + "letterbox.png";
  ASSERT_TRUE(display.SaveScreenshot(file));
  SDL_Surface* s = IMG_Load(file.c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 168);
  EXPECT_EQ(s->h, 300);
  SDL_FreeSurface(s);
}

TEST_F(LetterboxTest, TouchesMapIntoThePicture) {
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = 3;
  e.tfinger.x = 0.5f;  // the output's middle is the picture's middle
  e.tfinger.y = 0.5f;
  Input::HandleEvent(e);
  Frame();
  EXPECT_EQ(Input::pointerPosition(), Vector2(84, 150));
  EXPECT_EQ(display.WindowToPicture(116, 0), Vector2(0, 0));
  EXPECT_EQ(display.WindowToPicture(10, 20), Vector2(-106, 20));  // on a bar: off the picture
}

}  // namespace
