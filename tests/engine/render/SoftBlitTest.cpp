// The CPU blends of a software display must paint exactly what SDL's own blits paint.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/render/SoftBlit.hpp"
#include "engine/render/Texture.hpp"

using namespace engine;

namespace {

// The caller owns the surface and must free it.
SDL_Surface* Surface(int w, int h) {
  return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
}

// Pixels are 0xAARRGGBB. SDL gives the pitch in bytes, so rows are pitch / 4 of these values
// apart, which may be more than the width.
uint32_t* Px(SDL_Surface* s) {
  return static_cast<uint32_t*>(s->pixels);
}

// Every alpha from 0 to 255 across, colours changing down; a few rows of plain opaque
// and clear pixels too.
void FillSource(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      // In rows with a ramp, a surface 256 wide gives column x exactly alpha x. The width must be
      // more than 1, or this divides by zero.
      uint32_t a = y % 7 == 0 ? 255 : y % 7 == 1 ? 0 : static_cast<uint32_t>(x * 255 / (s->w - 1));
      Px(s)[y * (s->pitch / 4) + x] = (a << 24) | (static_cast<uint32_t>(y * 37 % 256) << 16) |
                                      (static_cast<uint32_t>(x * 11 % 256) << 8) |
                                      static_cast<uint32_t>((x + y) * 5 % 256);
    }
}

// The target's alpha varies as well, so the alpha a blend leaves behind is compared and not just
// the colours.
void FillTarget(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      Px(s)[y * (s->pitch / 4) + x] = (static_cast<uint32_t>((x * 3 + y) % 256) << 24) |
                                      (static_cast<uint32_t>(x * 7 % 256) << 16) |
                                      (static_cast<uint32_t>(y * 13 % 256) << 8) |
                                      static_cast<uint32_t>((x * y) % 256);
}

// The largest gap in any one channel of any pixel, where 0 means the pictures are identical. The
// loops run over the size of a, so b must be at least as big.
int WorstDifference(SDL_Surface* a, SDL_Surface* b) {
  int worst = 0;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x) {
      uint32_t p = Px(a)[y * (a->pitch / 4) + x], q = Px(b)[y * (b->pitch / 4) + x];
      for (int s = 0; s < 32; s += 8)
        worst = std::max(
            worst, std::abs(static_cast<int>((p >> s) & 255) - static_cast<int>((q >> s) & 255)));
    }
  return worst;
}

TEST(SoftBlit, PaintsWhatTheRenderersBlitsPaint) {
  ASSERT_EQ(SDL_Init(0), 0);
  struct Case {
    const char* name;
    SDL_Rect src, dst;  // dst.w/h differing from src: scaled
    soft::Mod mod;
    bool blend;
  };
  const Case cases[] = {
      {"blended, unmodulated", {0, 0, 256, 40}, {10, 5, 256, 40}, {}, true},
      {"blended, tinted", {0, 0, 256, 40}, {0, 0, 256, 40}, {200, 90, 255, 255}, true},
      {"blended, see-through", {0, 0, 256, 40}, {3, 7, 256, 40}, {255, 255, 255, 128}, true},
      {"part of the picture, cut by the edge", {20, 4, 200, 30}, {100, 30, 200, 30}, {}, true},
      {"replacing, tinted", {0, 0, 256, 40}, {0, 0, 256, 40}, {90, 180, 40, 200}, false},
      {"scaled up", {0, 0, 256, 40}, {0, 0, 300, 57}, {}, true},
      {"scaled down and tinted", {0, 0, 256, 40}, {5, 2, 171, 29}, {255, 128, 60, 230}, true},
  };
  SDL_Surface* src = Surface(256, 40);
  FillSource(src);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_Surface* want = Surface(320, 64);
    SDL_Surface* got = Surface(320, 64);
    FillTarget(want);
    FillTarget(got);
    // Blend mode, colour and alpha modulation stay set on the source surface, which all cases
    // share, so each case sets every one of them again.
    SDL_SetSurfaceBlendMode(src, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetSurfaceColorMod(src, c.mod.r, c.mod.g, c.mod.b);
    SDL_SetSurfaceAlphaMod(src, c.mod.a);
    // SDL writes the clipped rectangle back into the target one it is given, so it gets copies and
    // the case stays as written for the call to soft::Copy.
    SDL_Rect s = c.src, d = c.dst;
    if (s.w == d.w && s.h == d.h)
      SDL_BlitSurface(src, &s, want, &d);
    else
      SDL_BlitScaled(src, &s, want, &d);

    soft::Placement p{c.src.x, c.src.y, c.src.w, c.src.h, c.dst.x,
                      c.dst.y, c.dst.w, c.dst.h, false};
    // The same job by our code: the box is the clip, here the whole target, and strides are
    // counted in pixels rather than bytes.
    soft::Copy({Px(got), got->pitch / 4, got->w, got->h}, {0, 0, got->w, got->h},
               {Px(src), src->pitch / 4, src->w, src->h}, p, c.mod, c.blend);
    EXPECT_EQ(WorstDifference(got, want), 0);
    SDL_FreeSurface(want);
    SDL_FreeSurface(got);
  }
  SDL_FreeSurface(src);
}

// A mirrored copy is the copy of the mirrored picture, and the clip keeps the rest.
TEST(SoftBlit, MirroredCopyReadsRightToLeftAndStaysInsideTheClip) {
  const int w = 16, h = 3;
  std::vector<uint32_t> src(w * h), flipped(w * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Alpha climbs from 15 in the first column to 255 in the last, so a copy read in the wrong
      // direction gives other pixels.
      src[y * w + x] = (static_cast<uint32_t>(x * 16 + 15) << 24) | static_cast<uint32_t>(x * y);
      flipped[y * w + (w - 1 - x)] = src[y * w + x];
    }
  std::vector<uint32_t> a(20 * 5, 0xFF102030u), b = a;
  // The box is given by its edges, with the right and bottom ones left out: columns 4 to 11 may be
  // painted. The picture covers columns 2 to 17, so the clip cuts it on both sides.
  soft::Box clip{4, 0, 12, 5};
  soft::Placement mirrored{0, 0, w, h, 2, 1, w, h, true};
  soft::Placement plain{0, 0, w, h, 2, 1, w, h, false};
  soft::Copy({a.data(), 20, 20, 5}, clip, {src.data(), w, w, h}, mirrored, {}, true);
  soft::Copy({b.data(), 20, 20, 5}, clip, {flipped.data(), w, w, h}, plain, {}, true);
  EXPECT_EQ(a, b);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 20; ++x)
      if (x < clip.x0 || x >= clip.x1 || y == 0 || y == 4) {
        EXPECT_EQ(a[y * 20 + x], 0xFF102030u) << x << "," << y;
      }
}

// A scaled blend of a banded picture reads only its ink and copies its solid runs: the
// pixels must be those of blending the whole picture.
TEST(SoftBlit, ScaledBandedBlendPaintsWhatBlendingEveryPixelPaints) {
  // Clear rows on top and below, a soft ring round a solid middle, a clear notch in it.
  const int w = 120, h = 90;
  std::vector<uint32_t> pic(static_cast<size_t>(w * h), 0);
  for (int y = 10; y < 80; ++y)
    for (int x = 15; x < 110; ++x) {
      // Distance to the nearest side of the shape. Alpha rises with it as 10, 50, 90, 130, 170,
      // 210 and is 255 from the sixth pixel inwards.
      int edge = std::min({x - 15, y - 10, 109 - x, 79 - y});
      uint32_t a = edge < 6 ? static_cast<uint32_t>(40 * edge + 10) : 255;
      // The notch is 9 by 9 clear pixels inside the solid middle, so the rows through it are not
      // solid from side to side.
      if (y > 40 && y < 50 && x > 60 && x < 70) a = 0;
      pic[static_cast<size_t>(y * w + x)] =
          (a << 24) | static_cast<uint32_t>(x * 2) << 16 | static_cast<uint32_t>(y * 2) << 8 | 90u;
    }
  std::vector<Texture::Band> bands;
  Texture::FindBands(pic.data(), w, h, w, bands);
  // Without a solid run in some band the comparison below would pass without trying the copying at
  // all.
  ASSERT_TRUE(std::any_of(bands.begin(), bands.end(), [](const Texture::Band& b) {
    return b.ox1 > b.ox0;
  })) << "the picture has solid runs to copy";
  struct Case {
    const char* name;
    soft::Placement p;
    soft::Mod mod;
    soft::Box clip;
  };
  const soft::Box all{0, 0, 320, 200};
  // In the last case the picture spans -40 to 260 across and -10 to 220 down, so the clip cuts it
  // on all four sides.
  const Case cases[] = {
      {"scaled up", {0, 0, w, h, 7, 3, 263, 181, false}, {}, all},
      {"scaled down, mirrored", {0, 0, w, h, 30, 20, 71, 55, true}, {}, all},
      {"part of it, tinted", {10, 5, 100, 80, 0, 0, 157, 131, false}, {200, 150, 90, 255}, all},
      {"see-through", {0, 0, w, h, 5, 5, 180, 140, true}, {255, 255, 255, 120}, all},
      {"cut by a clip", {0, 0, w, h, -40, -10, 300, 230, false}, {}, {20, 30, 250, 150}},
  };
  const soft::ConstPixels src{pic.data(), w, w, h};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool tinted : {false, true}) {
      // The target is filled with scattered colours, all opaque, so a pixel wrongly copied or
      // skipped is unlikely to match by chance. Both targets must be equal before either copy
      // runs.
      std::vector<uint32_t> want(320 * 200), got;
      for (size_t i = 0; i < want.size(); ++i)
        want[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8 & 0xFFFFFF);
      got = want;
      const soft::Pixels a{want.data(), 320, 320, 200}, b{got.data(), 320, 320, 200};
      auto copy = tinted ? soft::CopyTinted : soft::Copy;
      // With no bands given, the whole picture is blended, which is the reference. The second call
      // differs only in the bands, so any difference comes from them.
      copy(a, c.clip, src, c.p, c.mod, true, {});
      copy(b, c.clip, src, c.p, c.mod, true, {bands.data(), bands.size()});
      EXPECT_EQ(got, want) << (tinted ? "tinted as a twin" : "modulated");
    }
  }
}

// A see-through rectangle blended over a busy target, by SDL and by us, for a few colours.
TEST(SoftBlit, BlendedFillPaintsWhatTheRenderersFillPaints) {
  // The top byte is alpha: 128, 1, 254 and 64. The values next to both ends show up errors in
  // rounding.
  const uint32_t colours[] = {0x80FF2010u, 0x01FFFFFFu, 0xFE102030u, 0x40000000u};
  for (uint32_t argb : colours) {
    SCOPED_TRACE(argb);
    SDL_Surface* want = Surface(64, 32);
    SDL_Surface* got = Surface(64, 32);
    FillTarget(want);
    FillTarget(got);
    SDL_Rect r{5, 3, 50, 20};
    SDL_Renderer* sw = SDL_CreateSoftwareRenderer(want);
    SDL_SetRenderDrawBlendMode(sw, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sw, static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8),
                           static_cast<Uint8>(argb), static_cast<Uint8>(argb >> 24));
    SDL_RenderFillRect(sw, &r);
    // SDL may queue drawing commands, so they are flushed to make sure the surface holds the
    // rectangle before it is compared.
    SDL_RenderFlush(sw);
    SDL_DestroyRenderer(sw);
    // SDL's rectangle has a width and height while ours has edges: 5 + 50 = 55 and 3 + 20 = 23.
    soft::BlendFill({Px(got), got->pitch / 4, got->w, got->h}, {5, 3, 55, 23}, argb);
    EXPECT_EQ(WorstDifference(got, want), 0);
    SDL_FreeSurface(want);
    SDL_FreeSurface(got);
  }
}

}  // namespace
