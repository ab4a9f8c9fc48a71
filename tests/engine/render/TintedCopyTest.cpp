// Tinted and mirrored pictures on a CPU screen are tinted and mirrored while they are
// blended: the result must be the very pixels of blending a tinted, mirrored copy of the
// picture made beforehand, and a warm draw must allocate nothing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "HeapCount.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/BusyScreenFixture.hpp"
#include "engine/render/Painter.hpp"
#include "engine/render/Texture.hpp"

using namespace engine;

namespace {

uint32_t TintArgb(int a, int r, int g, int b) {
  return (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(r) << 16) |
         (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

struct Picture {
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  std::unique_ptr<Texture> tex;
};

std::unique_ptr<Texture> Upload(const std::vector<uint32_t>& px, int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] =
          px[static_cast<size_t>(y * w + x)];
  auto tex = Texture::FromSurface(s);
  SDL_FreeSurface(s);
  return tex;
}

// Not symmetric either way: a solid middle with soft sides, a see-through lower part with
// a ragged alpha, colours changing across and down.
Picture Make(int w, int h, int shade = 0) {
  Picture p;
  p.w = w, p.h = h;
  p.px.resize(static_cast<size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int a = y < h / 10 ? 0 : x < 15 ? x * 17 : x >= w - 5 ? (w - 1 - x) * 50 : 255;
      if (y >= h * 3 / 4) a = ((x * 3 + y) % 9) * 31;
      p.px[static_cast<size_t>(y * w + x)] =
          TintArgb(a, (x * 7 + shade) & 255, (y * 5 + 40) & 255, x < w / 3 ? 220 : 60);
    }
  p.tex = Upload(p.px, w, p.h);
  return p;
}

// What a tinted twin of the picture held: each channel times the tint's, over 255, read
// right to left when mirrored.
std::unique_ptr<Texture> Twin(const Picture& p, Color tint, bool mirror) {
  auto byte = [](float f) { return static_cast<uint32_t>(f * 255 + 0.5f); };
  const uint32_t m[4] = {byte(tint.b), byte(tint.g), byte(tint.r), byte(tint.a)};
  std::vector<uint32_t> out(p.px.size());
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      uint32_t v = p.px[static_cast<size_t>(y * p.w + (mirror ? p.w - 1 - x : x))], t = 0;
      for (int c = 0; c < 4; ++c) t |= (((v >> (8 * c)) & 255) * m[c] / 255) << (8 * c);
      out[static_cast<size_t>(y * p.w + x)] = t;
    }
  return Upload(out, p.w, p.h);
}

using TintedCopyTest = testing_media::BusyScreenTest;

struct Case {
  const char* name;
  bool big;  // 260×180, copied band by band; else 60×40
  Rect at;   // on screen; the picture's own size unless scaled
  bool mirror;
  Color tint;
  Rect uv = {0, 0, 1, 1};
  bool clipped = false;  // within a clip that cuts the picture
};

const Case kCases[] = {
    {"small, plain", false, {30, 40, 60, 40}, false, Color::white()},
    {"small, tinted", false, {30, 40, 60, 40}, false, Color(0.6f, 0.9f, 0.4f, 1)},
    {"small, see-through tint", false, {31, 41, 60, 40}, false, Color(0.3f, 0.5f, 1, 0.55f)},
    {"small, mirrored", false, {100, 40, 60, 40}, true, Color::white()},
    {"small, mirrored and tinted", false, {100, 40, 60, 40}, true, Color(1, 0.4f, 0.2f, 0.8f)},
    {"small, cut by the left and top edges",
     false,
     {-25, -13, 60, 40},
     true,
     Color(0.5f, 0.5f, 0.5f, 0.9f)},
    {"small, cut by the right edge", false, {370, 200, 60, 40}, false, Color(0.9f, 0.8f, 1, 1)},
    {"small, scaled up and mirrored", false, {50, 120, 96, 61}, true, Color(0.7f, 1, 0.6f, 0.7f)},
    {"small, part of it, mirrored",
     false,
     {200, 150, 30, 20},
     true,
     Color(1, 1, 0.5f, 1),
     {0.25f, 0.25f, 0.5f, 0.5f}},
    {"small, nearly clear", false, {60, 60, 60, 40}, false, Color(1, 1, 1, 0.02f)},
    {"big, tinted", true, {40, 50, 260, 180}, false, Color(0.6f, 0.9f, 0.4f, 1)},
    {"big, see-through", true, {40, 50, 260, 180}, false, Color(1, 1, 1, 0.5f)},
    {"big, mirrored", true, {70, 30, 260, 180}, true, Color::white()},
    {"big, mirrored, tinted, cut by the edges",
     true,
     {250, -60, 260, 180},
     true,
     Color(0.8f, 0.6f, 1, 1)},
    {"big, mirrored within a clip",
     true,
     {40, 50, 260, 180},
     true,
     Color(0.4f, 0.7f, 0.9f, 0.75f),
     {0, 0, 1, 1},
     true},
    {"big, scaled down and tinted", true, {20, 20, 200, 139}, false, Color(1, 0.5f, 0.5f, 0.9f)},
};

void Corners(const Rect& r, bool mirror, Vector2 out[4]) {
  float x0 = r.x, x1 = r.x + r.width;
  if (mirror) std::swap(x0, x1);
  out[0] = {x0, r.y}, out[1] = {x1, r.y}, out[2] = {x1, r.y + r.height},
  out[3] = {x0, r.y + r.height};
}

void Draw(const Texture* tex, const Case& c, Rect uv, bool mirror, Color tint) {
  Vector2 q[4];
  Corners(c.at, mirror, q);
  if (c.clipped) Painter::PushClip({90, 70, 150, 101});
  Painter::DrawQuad(tex, uv, q, tint);
  if (c.clipped) Painter::PopClip();
}

TEST_F(TintedCopyTest, TintedAndMirroredDrawsPaintWhatACopyMadeAheadPaints) {
  Picture small = Make(60, 40), big = Make(260, 180);
  ASSERT_TRUE(small.tex && big.tex);
  ASSERT_TRUE(small.tex->bands().empty());
  ASSERT_FALSE(big.tex->bands().empty());
  for (const Case& c : kCases) {
    const Picture& p = c.big ? big : small;
    // The copy made ahead is already mirrored: drawn plain, the other way round.
    std::unique_ptr<Texture> twin = Twin(p, c.tint, c.mirror);
    Rect uv = c.uv;
    if (c.mirror) uv.x = 1 - uv.x - uv.width;
    Background();
    Draw(twin.get(), c, uv, false, Color::white());
    std::vector<uint32_t> want = Shot();
    Background();
    std::vector<uint32_t> before = Shot();

    // The first frame with a tint, and the next ones (a big picture's steady opaque tint is
    // then drawn from a twin of its own).
    for (int frame = 0; frame < 3; ++frame) {
      SCOPED_TRACE(std::string(c.name) + ", frame " + std::to_string(frame));
      ++Time::frameCount;
      Background();
      Draw(p.tex.get(), c, c.uv, c.mirror, c.tint);
      std::vector<uint32_t> got = Shot();
      int worst = 0, at = -1;
      for (size_t i = 0; i < got.size(); ++i)
        for (int s = 0; s < 32; s += 8) {
          int d = std::abs(static_cast<int>((got[i] >> s) & 255) -
                           static_cast<int>((want[i] >> s) & 255));
          if (d > worst) worst = d, at = static_cast<int>(i);
        }
      EXPECT_EQ(worst, 0) << "at x " << at % width() << " y " << at / width();
      EXPECT_NE(got, before) << "drew nothing";
    }
  }
  EXPECT_FALSE(small.tex->hasMirroredTwin());
  EXPECT_FALSE(big.tex->hasMirroredTwin());
  EXPECT_EQ(small.tex->tintCount(), 0u) << "small pictures are always tinted while blended";
  EXPECT_LE(big.tex->tintCount(), Texture::kMaxTints);
}

TEST_F(TintedCopyTest, WarmTintedAndMirroredDrawsAllocateNothing) {
  Picture small = Make(60, 40), big = Make(260, 180);
  ASSERT_TRUE(small.tex && big.tex);
  // Each round a frame later: tints that hold from frame to frame, and one that fades.
  auto drawAll = [&](float fade) {
    ++Time::frameCount;
    for (const Case& c : kCases) Draw((c.big ? big : small).tex.get(), c, c.uv, c.mirror, c.tint);
    Color fading(0.9f, 0.7f, 1, fade);
    Draw(small.tex.get(), kCases[0], kCases[0].uv, true, fading);
  };
  drawAll(1);
  drawAll(1);  // steady opaque tints of the big picture have their twins now
  long allocations = 0;
  {
    HeapCount heap;
    for (int i = 0; i < 10; ++i) drawAll(1 - 0.05f * static_cast<float>(i));
    allocations = heap.count();
  }
  EXPECT_EQ(allocations, 0);
}

// The stairs' pictures are made again for each stage: a new picture of the size of one that
// went takes over its tinted twin, filled with its own pixels.
TEST_F(TintedCopyTest, ANewPictureOfTheSameSizeTakesTheTwinsOfOneThatWent) {
  const Case& c = kCases[10];  // big, opaque tint
  ASSERT_TRUE(c.big);
  Picture fresh = Make(260, 180, 90);
  std::unique_ptr<Texture> twin = Twin(fresh, c.tint, false);
  Background();
  Draw(twin.get(), c, c.uv, false, Color::white());
  std::vector<uint32_t> want = Shot();
  fresh.tex.reset();
  {
    Picture old = Make(260, 180);
    for (int i = 0; i < 3; ++i) {
      ++Time::frameCount;
      Draw(old.tex.get(), c, c.uv, false, c.tint);
    }
    ASSERT_EQ(old.tex->tintCount(), 1u);
  }
  ASSERT_GE(Texture::spareTwins(), 1u);
  fresh.tex = Upload(fresh.px, fresh.w, fresh.h);
  long allocations = 0;
  std::vector<uint32_t> got;
  {
    HeapCount heap;
    for (int i = 0; i < 3; ++i) {
      ++Time::frameCount;
      Background();
      Draw(fresh.tex.get(), c, c.uv, false, c.tint);
    }
    allocations = heap.count();
  }
  got = Shot();
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(got, want) << "the twin shows the new picture, not the old one";
}

// A new stage shows its stairs in new shades of the same pictures: the twins of the shades
// no longer shown are filled again with the new ones, so the change allocates nothing and
// each step paints its new shade.
TEST_F(TintedCopyTest, NewShadesTakeTheTwinsOfShadesNoLongerShown) {
  const Case& c = kCases[10];  // big, opaque tint
  Picture stairs = Make(260, 180);
  const Color before[] = {Color(0.8f, 0.7f, 0.5f, 1), Color(0.6f, 0.9f, 0.4f, 1),
                          Color(0.4f, 0.5f, 0.9f, 1)};
  const Color after[] = {Color(0.3f, 0.8f, 0.8f, 1), Color(1, 0.6f, 0.3f, 1),
                         Color(0.5f, 0.5f, 0.5f, 1)};
  auto showAll = [&](const Color(&shades)[3]) {
    for (int i = 0; i < 3; ++i) {
      ++Time::frameCount;
      for (const Color& shade : shades) Draw(stairs.tex.get(), c, c.uv, false, shade);
    }
  };
  showAll(before);
  ASSERT_EQ(stairs.tex->tintCount(), 3u);
  long allocations = 0;
  {
    HeapCount heap;
    showAll(after);
    allocations = heap.count();
  }
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(stairs.tex->tintCount(), 6u) << "the old shades stay listed, without twins";
  for (const Color& shade : after) {
    SCOPED_TRACE(testing::PrintToString(shade.r));
    std::unique_ptr<Texture> twin = Twin(stairs, shade, false);
    Background();
    Draw(twin.get(), c, c.uv, false, Color::white());
    std::vector<uint32_t> want = Shot();
    ++Time::frameCount;
    Background();
    Draw(stairs.tex.get(), c, c.uv, false, shade);
    EXPECT_EQ(Shot(), want);
  }
  // An old shade shown again is made again (from a spare or new), and paints as before.
  std::unique_ptr<Texture> twin = Twin(stairs, before[0], false);
  Background();
  Draw(twin.get(), c, c.uv, false, Color::white());
  std::vector<uint32_t> want = Shot();
  for (int i = 0; i < 3; ++i) {
    ++Time::frameCount;
    Background();
    Draw(stairs.tex.get(), c, c.uv, false, before[0]);
  }
  EXPECT_EQ(Shot(), want);
}

}  // namespace
