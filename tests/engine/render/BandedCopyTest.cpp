// Big pictures are copied band by band, their solid middles without blending: the result
// must be the very pixels of one blended copy.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/render/BusyScreenFixture.hpp"
#include "engine/render/Painter.hpp"
#include "engine/render/Texture.hpp"

using namespace engine;

namespace {

using Band = Texture::Band;

// Packs as 0xAARRGGBB, the layout of SDL_PIXELFORMAT_ARGB8888. The casts come before the shifts
// because 255 << 24 does not fit a signed int. Nothing is masked here, so each argument must
// already be within 0..255 or it spills into its neighbour.
uint32_t Argb(int a, int r, int g, int b) {
  return (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(r) << 16) |
         (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

bool SameBand(const Band& a, const Band& b) {
  return a.y0 == b.y0 && a.y1 == b.y1 && a.x0 == b.x0 && a.x1 == b.x1 && a.ox0 == b.ox0 &&
         a.ox1 == b.ox1;
}

// Rows of 200 pixels, alpha given per row by a function of (x, y).
std::vector<uint32_t> Block(int w, int h, int (*alpha)(int x, int y)) {
  // Rows follow each other without padding, so pixel x, y sits at y * w + x and the row length
  // handed to FindBands equals the width.
  std::vector<uint32_t> px(static_cast<size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      px[static_cast<size_t>(y * w + x)] = Argb(alpha(x, y), 200, (x * 3) & 255, (y * 5) & 255);
  return px;
}

TEST(TextureBands, RowsAreCutWhereInkAndSolidRunsChange) {
  const int kR = Texture::kBandRows;
  struct Case {
    const char* name;
    int (*alpha)(int, int);
    std::vector<Band> want;
  };
  // Each wanted band reads first row, end row, ink from, ink to, solid from, solid to, with the
  // ends exclusive. In the see-through pixel case column 80 splits the first band into runs of 80
  // and 119 pixels, and the longer one, 81..200, is expected. The next band has no such pixel and
  // keeps 0..200.
  const Case cases[] = {
      {"empty rows are left out, equal bands merge",
       [](int x, int y) { return y < 32 ? 0 : (x >= 10 && x < 190 ? 255 : 0); },
       {{32, 64, 10, 190, 10, 190}}},
      {"soft edges stay blended around the solid middle",
       [](int x, int) { return x < 20     ? 120
                               : x >= 180 ? 60
                                          : 255; },
       {{0, 64, 0, 200, 20, 180}}},
      {"one see-through pixel in a band breaks its solid run",
       [](int x, int y) { return x == 80 && y == 3 ? 200 : 255; },
       {{0, kR, 0, 200, 81, 200}, {kR, 64, 0, 200, 0, 200}}},
      {"a short solid run is not worth a copy of its own",
       [](int x, int) { return x >= 50 && x < 70 ? 255 : 90; },
       {{0, 64, 0, 200, 0, 0}}},
      {"nothing drawn at all", [](int, int) { return 0; }, {}},
  };
  // One vector for every case: each cut replaces what the one before left.
  std::vector<Band> got;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint32_t> px = Block(200, 64, c.alpha);
    Texture::FindBands(px.data(), 200, 64, 200, got);
    // An ASSERT, because the loop below indexes c.want by got's size and would run past its end if
    // the counts differed.
    ASSERT_EQ(got.size(), c.want.size());
    for (size_t i = 0; i < got.size(); ++i) {
      // A copy, since the solid range may be overwritten below before the comparison.
      Band w = c.want[i];
      // "No solid run" may sit anywhere inside the ink; compare it as empty.
      if (w.ox0 == w.ox1) {
        EXPECT_EQ(got[i].ox0, got[i].ox1) << "band " << i;
        // Taking over the position found leaves SameBand to judge only the rows and the ink.
        w.ox0 = got[i].ox0, w.ox1 = got[i].ox1;
      }
      EXPECT_TRUE(SameBand(got[i], w))
          << "band " << i << ": rows " << got[i].y0 << ".." << got[i].y1 << " ink " << got[i].x0
          << ".." << got[i].x1 << " solid " << got[i].ox0 << ".." << got[i].ox1;
    }
  }
}

class BandedCopyTest : public testing_media::BusyScreenTest {
 protected:
  // 260×180: empty top rows, a solid middle with soft sides, a ragged see-through bottom;
  // times a tint (without blending, as SDL multiplies), when given.
  std::unique_ptr<Texture> Picture(const SDL_Color* tint = nullptr) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 260, 180, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < 180; ++y)
      for (int x = 0; x < 260; ++x) {
        // Alpha climbs by 17 a column from 0 at x 0 to 238 at x 14, and falls the same way from
        // 238 at x 245 to 0 at x 259, so columns 15..244 are fully solid.
        int a = y < 20 ? 0 : x < 15 ? x * 17 : x >= 245 ? (259 - x) * 17 : 255;
        // Overrides the sides too. The values run from 0 to 216, so no pixel in the last 30 rows
        // is opaque and none of them can hold a solid run.
        if (y >= 150) a = ((x + y) % 7) * 36;
        // The pitch is in bytes and may include padding, so it is divided by 4 to step in whole
        // pixels.
        px[y * (s->pitch / 4) + x] = Argb(a, (x * 7) & 255, (y * 3) & 255, 90);
      }
    if (tint) {
      SDL_Surface* t = SDL_CreateRGBSurfaceWithFormat(0, 260, 180, 32, SDL_PIXELFORMAT_ARGB8888);
      // A surface with alpha blends by default, which would multiply the colours by their alpha
      // over the empty target; with blending off the blit stores just the pixel times the tint.
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
      SDL_SetSurfaceColorMod(s, tint->r, tint->g, tint->b);
      SDL_SetSurfaceAlphaMod(s, tint->a);
      SDL_BlitSurface(s, nullptr, t, nullptr);
      // After the swap s holds the tinted picture and t the plain one, so freeing t here and s
      // below releases both.
      std::swap(s, t);
      SDL_FreeSurface(t);
    }
    auto tex = Texture::FromSurface(s);
    SDL_FreeSurface(s);
    return tex;
  }
};

TEST_F(BandedCopyTest, BandedCopyPaintsTheSamePixelsAsOneBlendedCopy) {
  std::unique_ptr<Texture> tex = Picture();
  ASSERT_NE(tex, nullptr);
  // With fewer bands the comparison would hardly exercise the seams between them.
  ASSERT_GT(tex->bands().size(), 2u);
  struct Case {
    const char* name;
    float x, y;
    Color tint;
  };
  // At 250, -60 only the picture's columns 0..149 and rows 60..179 are on the screen, so bands are
  // cut on two sides. With tint alpha 0.5 even the solid middle has to blend.
  const Case cases[] = {
      {"inside the screen", 40, 50, Color::white()},
      {"cut by the screen's edges", 250, -60, Color::white()},
      {"tinted", 40, 50, Color(0.6f, 0.9f, 0.4f, 1)},
      {"see-through", 40, 50, Color(1, 1, 1, 0.5f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vector2 corners[4] = {{c.x, c.y}, {c.x + 260, c.y}, {c.x + 260, c.y + 180}, {c.x, c.y + 180}};
    Background();
    Painter::DrawQuad(tex.get(), {0, 0, 1, 1}, corners, c.tint);
    std::vector<uint32_t> got = Shot();

    // The renderer's one blended copy of the picture tinted beforehand.
    Background();
    // Adding 0.5 rounds to the nearest byte, as 0.5 * 255 + 0.5 gives 128.
    SDL_Color tint{
        static_cast<Uint8>(c.tint.r * 255 + 0.5f), static_cast<Uint8>(c.tint.g * 255 + 0.5f),
        static_cast<Uint8>(c.tint.b * 255 + 0.5f), static_cast<Uint8>(c.tint.a * 255 + 0.5f)};
    std::unique_ptr<Texture> tinted = Picture(&tint);
    SDL_Texture* t = tinted->sdl();
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_Rect dst{static_cast<int>(c.x), static_cast<int>(c.y), 260, 180};
    SDL_RenderCopy(display.renderer(), t, nullptr, &dst);
    std::vector<uint32_t> want = Shot();

    int worst = 0, at = -1;
    for (size_t i = 0; i < got.size(); ++i)
      for (int s = 0; s < 24; s += 8) {
        int d = std::abs(static_cast<int>((got[i] >> s) & 255) -
                         static_cast<int>((want[i] >> s) & 255));
        if (d > worst) worst = d, at = static_cast<int>(i);
      }
    EXPECT_EQ(worst, 0) << "at x " << at % width() << " y " << at / width();
  }
}

// Turned sprites are sampled on the CPU instead of going through the renderer's triangles:
// the picture must come out the same, turned, mirrored and tinted alike.
TEST_F(BandedCopyTest, TurnedPictureMatchesTheRenderersTriangles) {
  // 120×80, not symmetric: red left, green right, a blue band on top, soft edges.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 120, 80, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* px = static_cast<uint32_t*>(s->pixels);
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 120; ++x) {
      // Distance to the nearest border: alpha is 0, 60, 120, 180 on the outer four rings and 255
      // from there inwards.
      int edge = std::min({x, y, 119 - x, 79 - y});
      int a = edge < 4 ? edge * 60 : 255;
      uint32_t c = y < 20   ? Argb(a, 30, 60, 230)
                   : x < 60 ? Argb(a, 220, 40, 30)
                            : Argb(a, 40, 200, 60);
      px[y * (s->pitch / 4) + x] = c;
    }
  std::unique_ptr<Texture> tex = Texture::FromSurface(s, /*turnable=*/true);
  SDL_FreeSurface(s);
  ASSERT_NE(tex, nullptr);
  ASSERT_NE(tex->premultiplied(), nullptr) << "small pictures keep their pixels on a CPU display";
  struct Case {
    const char* name;
    float degrees;
    float mirror;
    Color tint;
  };
  const Case cases[] = {{"turned", 30, 1, Color::white()},
                        {"turned the other way and mirrored", -65, -1, Color::white()},
                        {"tinted and see-through", 140, 1, Color(0.5f, 1, 0.7f, 0.6f)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float r = c.degrees * 3.14159265f / 180.f;
    // ax and ay are half the width and half the height along the turned axes. Unturned they would
    // be 60, 0 and 0, 40, giving corners from 140, 110 to 260, 190. A mirror of -1 flips ax alone,
    // which swaps left and right. The half diagonal is about 72, so at any angle the picture stays
    // on the 400×300 screen.
    Vector2 ax{std::cos(r) * 60 * c.mirror, std::sin(r) * 60 * c.mirror};
    Vector2 ay{-std::sin(r) * 40, std::cos(r) * 40};
    Vector2 mid{200, 150};
    Vector2 corners[4] = {mid - ax - ay, mid + ax - ay, mid + ax + ay, mid - ax + ay};
    Background();
    Painter::DrawQuad(tex.get(), {0, 0, 1, 1}, corners, c.tint);
    std::vector<uint32_t> got = Shot();

    Background();
    SDL_Color col{
        static_cast<Uint8>(c.tint.r * 255 + 0.5f), static_cast<Uint8>(c.tint.g * 255 + 0.5f),
        static_cast<Uint8>(c.tint.b * 255 + 0.5f), static_cast<Uint8>(c.tint.a * 255 + 0.5f)};
    const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{corners[i].x, corners[i].y}, col, {uvs[i][0], uvs[i][1]}};
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(display.renderer(), tex->sdl(), v, 4, idx, 6);
    std::vector<uint32_t> want = Shot();

    // Bilinear against the renderer's sampling differs along edges only.
    long total = 0, far = 0, n = 0;
    for (size_t i = 0; i < got.size(); ++i)
      for (int sh = 0; sh < 24; sh += 8) {
        int d = std::abs(static_cast<int>((got[i] >> sh) & 255) -
                         static_cast<int>((want[i] >> sh) & 255));
        total += d;
        far += d > 48 ? 1 : 0;
        ++n;
      }
    // The mean runs over all 400 * 300 * 3 = 360000 channels, untouched background included, so it
    // alone could hide a small patch that is badly wrong; the count of channels more than 48 off
    // catches that.
    EXPECT_LT(static_cast<double>(total) / static_cast<double>(n), 0.5);
    EXPECT_LT(far, 300) << "channels far off, of " << n;
  }
}

}  // namespace
