// Turned pictures are sampled on the CPU row by row, only where they can land: the pixels
// must be exactly those of sampling every pixel of the box into a clear block and blending
// the whole block.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/SoftBlit.hpp"
#include "engine/render/TurnedBlit.hpp"

using namespace engine;

namespace {

// The plain way: every pixel of the box sampled on its own, position stepped along the row.
std::vector<uint32_t> SampleEveryPixel(soft::Box box, const std::vector<uint32_t>& px, int tw,
                                       int th, const soft::Turn& t, soft::Mod m) {
  // Factors that undo premultiplying: 255 / a in 65536ths, rounded, so a = 128 gives 130560. Entry
  // 0 stays 0 and is not read, as pixels with no alpha are skipped first.
  std::array<uint32_t, 256> unpre{};
  for (uint32_t a = 1; a < 256; ++a) unpre[a] = (255u * 65536u + a / 2) / a;
  // The tint in 65536ths: a full channel gives 65536, which the later shift by 16 turns into times
  // one. The colour factors carry the tint's alpha too, because the sampled colours are
  // premultiplied. The largest product, 255 * 255 * 65536, still fits 32 bits.
  const uint32_t ka = m.a * 65536u / 255u, kr = m.r * m.a * 65536u / 65025u,
                 kg = m.g * m.a * 65536u / 65025u, kb = m.b * m.a * 65536u / 65025u;
  // Outside the picture everything is clear, so the border blends out into nothing instead of
  // repeating the edge texels.
  auto texel = [&](int x, int y) -> uint32_t {
    return x < 0 || y < 0 || x >= tw || y >= th ? 0u : px[static_cast<size_t>(y * tw + x)];
  };
  const int bw = box.x1 - box.x0, bh = box.y1 - box.y0;
  std::vector<uint32_t> out(static_cast<size_t>(bw * bh));
  const float fw = static_cast<float>(tw), fh = static_cast<float>(th);
  for (int y = 0; y < bh; ++y) {
    // Both spaces are measured at pixel centres: half a pixel is added on the target and half a
    // texel taken off in the picture, so a whole u lies right on a texel.
    float dx = static_cast<float>(box.x0) + 0.5f - t.originX;
    float dy = static_cast<float>(box.y0 + y) + 0.5f - t.originY;
    float u = t.ux * dx + t.uy * dy - 0.5f, v = t.vx * dx + t.vy * dy - 0.5f;
    // u and v are added up step by step, not worked out afresh from x: float rounding builds up
    // along the row, and another way of computing them could shift a weight and break the exact
    // match.
    for (int x = 0; x < bw; ++x, u += t.ux, v += t.vx) {
      uint32_t& o = out[static_cast<size_t>(y * bw + x)];
      if (u <= -1.f || v <= -1.f || u >= fw || v >= fh) continue;
      // A cast cuts towards zero, so one is added first to get a floor: u = -0.25 gives 0.75, then
      // 0, then -1. The weight below is then 0.75 * 256 = 192, where a plain cast would leave a
      // negative fraction.
      int iu = static_cast<int>(u + 1.f) - 1, iv = static_cast<int>(v + 1.f) - 1;
      auto wu = static_cast<uint32_t>((u - static_cast<float>(iu)) * 256.f);
      auto wv = static_cast<uint32_t>((v - static_cast<float>(iv)) * 256.f);
      const uint32_t p[4] = {texel(iu, iv), texel(iu + 1, iv), texel(iu, iv + 1),
                             texel(iu + 1, iv + 1)};
      // The four weights sum to 65536, hence the shift by 16 after adding half: wu = 192 and wv =
      // 0 give 16384, 49152, 0 and 0.
      const uint32_t w[4] = {(256 - wu) * (256 - wv), wu * (256 - wv), (256 - wu) * wv, wu * wv};
      uint32_t c[4];  // premultiplied b, g, r, a
      for (int ch = 0; ch < 4; ++ch) {
        uint32_t sum = 0;
        for (int i = 0; i < 4; ++i) sum += ((p[i] >> (8 * ch)) & 255u) * w[i];
        c[ch] = (sum + 32768u) >> 16;
      }
      uint32_t a = (c[3] * ka) >> 16;
      if (a == 0) continue;
      // Back to straight alpha: a channel of 128 under alpha 128 becomes 128 * 130560 >> 16 = 255.
      // Colour and alpha are rounded apart, so the result is held to 255 lest it spill into the
      // next channel.
      auto straight = [&](uint32_t v8, uint32_t k8) {
        return std::min(255u, ((((v8 * k8) >> 16) * unpre[a]) + 32768) >> 16);
      };
      o = (a << 24) | (straight(c[2], kr) << 16) | (straight(c[1], kg) << 8) | straight(c[0], kb);
    }
  }
  return out;
}

// A picture with soft edges, a clear hole and colour changing everywhere, premultiplied.
std::vector<uint32_t> Picture(int w, int h) {
  std::vector<uint32_t> px(static_cast<size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Alpha climbs 0, 50, 100, 150, 200 from the border inwards, then is solid. At 40×90 the
      // hole covers columns 15 to 25 and rows 31 to 59.
      int edge = std::min({x, y, w - 1 - x, h - 1 - y});
      uint32_t a = edge < 5 ? static_cast<uint32_t>(edge * 50) : 255;
      if (std::abs(x - w / 2) < w / 6 && std::abs(y - h / 2) < h / 6) a = 0;
      // Rounded so that a channel never exceeds its alpha, as premultiplied pixels require: c =
      // 255 gives exactly a.
      auto pre = [&](uint32_t c) { return (c * a + 127) / 255; };
      px[static_cast<size_t>(y * w + x)] = (a << 24) | (pre((x * 7) & 255) << 16) |
                                           (pre((y * 5) & 255) << 8) | pre(((x + y) * 3) & 255);
    }
  return px;
}

// An opaque background that changes across and down, so blending at the wrong place or with the
// wrong weight changes the result.
std::vector<uint32_t> Busy(int w, int h) {
  std::vector<uint32_t> px(static_cast<size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      px[static_cast<size_t>(y * w + x)] = 0xFF000000u |
                                           static_cast<uint32_t>((x * 3) & 255) << 16 |
                                           static_cast<uint32_t>((y * 3) & 255) << 8 | 140u;
  return px;
}

TEST(TurnedBlit, BlendsExactlyWhatSamplingTheWholeBoxAndBlendingItPaints) {
  const int W = 320, H = 240, tw = 40, th = 90;
  const std::vector<uint32_t> pic = Picture(tw, th);
  struct Case {
    const char* name;
    float degrees, scaleX, scaleY;  // scaleX < 0: mirrored
    float cx, cy;                   // centre on the target
    soft::Mod mod;
    soft::Box clip;
  };
  const soft::Box all{0, 0, W, H};
  const Case cases[] = {
      {"turned a little", 12, 1, 1, 160, 120, {}, all},
      {"turned steeply, mirrored", 115, -1, 1, 150, 110, {}, all},
      {"shrunk and turned", -40, 0.45f, 0.6f, 100, 80, {}, all},
      {"magnified and turned", 70, 3.2f, 2.1f, 170, 130, {}, all},
      {"tinted and see-through", 200, 1.3f, 1.3f, 160, 120, {200, 120, 255, 150}, all},
      {"cut by the target's edges", 33, 2, 2, 10, 230, {}, all},
      {"inside a clip", 80, 1.5f, 1.5f, 160, 120, {}, {120, 90, 190, 170}},
      {"upright, on the half pixel", 0, 1, 1, 100.5f, 60.5f, {}, all},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float r = c.degrees * 3.14159265f / 180.f;
    // Corner 0 and the picture's two edges on the target.
    float ex = std::cos(r) * tw * c.scaleX, ey = std::sin(r) * tw * c.scaleX;
    float fx = -std::sin(r) * th * c.scaleY, fy = std::cos(r) * th * c.scaleY;
    float ox = c.cx - (ex + fx) / 2, oy = c.cy - (ey + fy) / 2;
    float det = ex * fy - ey * fx;
    // The inverse of the two edges: a step along the first edge moves u by tw and v by 0, a step
    // along the second moves v by th and u by 0. A mirrored case has a negative det, and dividing
    // by it keeps the sign right.
    soft::Turn t{ox, oy, fy / det * tw, -fx / det * tw, -ey / det * th, ex / det * th};
    float xs[4] = {ox, ox + ex, ox + ex + fx, ox + fx},
          ys[4] = {oy, oy + ey, oy + ey + fy, oy + fy};
    // The whole pixels around the four corners, cut to the target but not to the case's clip,
    // which is passed on its own. The half-pixel case has its corner at 80.5, so the box runs from
    // 80 to 121, 41 wide for a 40 wide picture.
    soft::Box box{std::max(0, static_cast<int>(std::floor(*std::min_element(xs, xs + 4)))),
                  std::max(0, static_cast<int>(std::floor(*std::min_element(ys, ys + 4)))),
                  std::min(W, static_cast<int>(std::ceil(*std::max_element(xs, xs + 4)))),
                  std::min(H, static_cast<int>(std::ceil(*std::max_element(ys, ys + 4))))};
    ASSERT_FALSE(box.empty());
    const soft::ConstPixels src{pic.data(), tw, tw, th};

    std::vector<uint32_t> want = Busy(W, H), got = want;
    std::vector<uint32_t> block = SampleEveryPixel(box, pic, tw, th, t, c.mod);
    const int bw = box.x1 - box.x0, bh = box.y1 - box.y0;
    soft::Copy({want.data(), W, W, H}, c.clip, {block.data(), bw, bw, bh},
               {0, 0, bw, bh, box.x0, box.y0, bw, bh, false}, {}, true);
    soft::BlendTurned({got.data(), W, W, H}, c.clip, box, src, t, c.mod);
    // Without this, two untouched backgrounds would count as a match.
    ASSERT_NE(want, Busy(W, H)) << "the case draws nothing";
    int differ = 0;
    for (size_t i = 0; i < got.size(); ++i) differ += got[i] != want[i] ? 1 : 0;
    EXPECT_EQ(differ, 0);

    // Filled with junk because the sampler must write the whole block, clear pixels included: one
    // left out keeps 0xDEADBEEF where the plain way has 0.
    std::vector<uint32_t> sampled(block.size(), 0xDEADBEEFu);
    soft::SampleTurned({sampled.data(), bw, bw, bh}, box, src, t, c.mod);
    EXPECT_EQ(sampled, block) << "the block for a renderer's copy";
  }
}

}  // namespace
