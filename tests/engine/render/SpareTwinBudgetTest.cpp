// Tinted twins kept spare (to be filled again for a new picture of their size) are pictures'
// memory too: within the sprite pictures' budget they go first, the one parked first before
// the others, and a picture in the cache goes only once no spare is left.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <vector>

#include "BusyScreenFixture.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Painter.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteCache.hpp"
#include "engine/render/Texture.hpp"

using namespace engine;

namespace {

using SpareTwinBudgetTest = testing_media::BusyScreenTest;

std::unique_ptr<Texture> Solid(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, 0xFF80A040u);
  auto tex = Texture::FromSurface(s);
  SDL_FreeSurface(s);
  return tex;
}

void DropAllSpares() {
  while (Texture::spareTwins() > 0) Texture::DropOldestSpare();
}

// Spare twins of pictures of these widths, parked in this order; their bytes.
std::vector<size_t> ParkTwins(const std::vector<int>& widths) {
  std::vector<size_t> bytes;
  for (int w : widths) {
    std::unique_ptr<Texture> picture = Solid(w, 140);
    const Vector2 q[4] = {{0, 0}, {100, 0}, {100, 70}, {0, 70}};
    // A steady tint for a few frames: the picture gets a twin of that tint.
    for (int f = 0; f < 3; ++f) {
      ++Time::frameCount;
      Painter::DrawQuad(picture.get(), {0, 0, 1, 1}, q, Color(0.5f, 0.8f, 1, 1));
    }
    EXPECT_EQ(picture->tintCount(), 1u);
    const size_t before = Texture::spareBytes();
    picture.reset();  // its twin is parked
    bytes.push_back(Texture::spareBytes() - before);
  }
  return bytes;
}

TEST_F(SpareTwinBudgetTest, SpareTwinsGoFirstOldestFirstThenPictures) {
  const std::vector<int> widths = {150, 180, 210, 240};
  struct Case {
    const char* what;
    size_t sparesLeft;  // the newest ones, within the budget with the picture
    bool pictureStays;
  } cases[] = {{"room for all", 4, true},
               {"room for the two parked last", 2, true},
               {"room for the picture only", 0, true},
               {"room for less than the picture", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SpriteCache::Clear();
    DropAllSpares();
    std::shared_ptr<Sprite> star = Sprite::Load("star.svg");
    ++Time::frameCount;
    ASSERT_NE(SpriteCache::ForWidth(*star, 64, false), nullptr);
    const size_t picture = SpriteCache::pictureBytes();
    ASSERT_GT(picture, 0u);
    const std::vector<size_t> spares = ParkTwins(widths);
    ASSERT_EQ(Texture::spareTwins(), widths.size());
    const size_t kept = std::accumulate(spares.end() - static_cast<ptrdiff_t>(c.sparesLeft),
                                        spares.end(), size_t{0});
    SpriteCache::SetPictureBudget(c.pictureStays ? picture + kept + 1 : picture - 1);
    ++Time::frameCount;  // the picture was not handed out in this frame
    SpriteCache::EndFrame();
    EXPECT_EQ(Texture::spareTwins(), c.sparesLeft);
    EXPECT_EQ(Texture::spareBytes(), kept);
    EXPECT_EQ(star->pictureCount(), c.pictureStays ? 1u : 0u);
  }
  SpriteCache::Clear();
  DropAllSpares();
}

}  // namespace
