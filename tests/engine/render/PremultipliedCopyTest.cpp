// The premultiplied copy a picture keeps for turned drawing on the CPU costs as much as the
// picture itself: only pictures that are drawn turned may hold one, and it must show the
// pixels the picture holds now.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/MediaTestFixture.hpp"
#include "engine/render/Texture.hpp"

using namespace engine;

namespace {

class PremultipliedCopyTest : public testing_media::MediaTest {
 protected:
  int width() const override { return 200; }
  int height() const override { return 200; }
};

// A w×h picture of one colour (0xAARRGGBB).
SDL_Surface* Filled(int w, int h, uint32_t argb) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, argb);
  return s;
}

TEST_F(PremultipliedCopyTest, OnlySmallTurnablePicturesMakeOneAndOnlyWhenAsked) {
  const int side = 64, big = 400;  // 400² is past the small pictures' limit
  ASSERT_GT(big * big, Texture::kCpuCopyMaxPixels);
  struct Case {
    const char* name;
    int w, h;
    bool turnable;
    bool copy;  // whether asking makes one
  };
  const Case cases[] = {{"small sprite", side, side, true, true},
                        {"small text or UI picture", side, side, false, false},
                        {"big sprite", big, big, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_Surface* s = Filled(c.w, c.h, 0x80FF4020u);
    std::unique_ptr<Texture> tex = Texture::FromSurface(s, c.turnable);
    SDL_FreeSurface(s);
    ASSERT_NE(tex, nullptr);
    const size_t own = static_cast<size_t>(c.w) * static_cast<size_t>(c.h) * 4;
    EXPECT_FALSE(tex->hasPremultiplied()) << "made before anything drew it turned";
    EXPECT_EQ(tex->bytes(), own);
    const uint32_t* pre = tex->premultiplied();
    EXPECT_EQ(pre != nullptr, c.copy);
    EXPECT_EQ(tex->bytes(), own * (c.copy ? 2 : 1)) << "the copy is counted once held";
    if (pre) {
      EXPECT_EQ(pre[0], 0x80802010u) << "channels times alpha";
    }
  }
}

TEST_F(PremultipliedCopyTest, NewPixelsGiveANewCopyInTheSameStorage) {
  SDL_Surface* s = Filled(32, 16, 0xFF102030u);
  std::unique_ptr<Texture> tex = Texture::FromSurface(s, true);
  SDL_FreeSurface(s);
  ASSERT_NE(tex, nullptr);
  const uint32_t* before = tex->premultiplied();
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(before[0], 0xFF102030u);
  SDL_Surface* again = Filled(32, 16, 0x00FFFFFFu);
  ASSERT_TRUE(tex->Refill(again));
  SDL_FreeSurface(again);
  EXPECT_FALSE(tex->hasPremultiplied()) << "the old copy shows the old pixels";
  const uint32_t* after = tex->premultiplied();
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after[32 * 16 - 1], 0u) << "fully clear pixels premultiply to nothing";
  EXPECT_EQ(after, before) << "made again where the old one was, without allocating";
}

}  // namespace
