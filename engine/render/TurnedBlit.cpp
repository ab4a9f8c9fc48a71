#include "engine/render/TurnedBlit.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

namespace engine::soft {

namespace {

// 255·65536 / a: turns premultiplied channels back into straight ones without a division.
const std::array<uint32_t, 256>& Unpremultiply() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t a = 1; a < 256; ++a) t[a] = (255u * 65536u + a / 2) / a;
    return t;
  }();
  return table;
}

// One turned picture's sampling, worked out once per draw.
class Sampler {
 public:
  Sampler(const ConstPixels& src, const Turn& t, Mod m)
      : px_(src.data),
        pitch_(src.pitch),
        tw_(src.width),
        th_(src.height),
        fw_(static_cast<float>(src.width)),
        fh_(static_cast<float>(src.height)),
        t_(t),
        // Tint and alpha folded into one 16.16 factor per channel.
        ka_(m.a * 65536u / 255u),
        kr_(m.r * m.a * 65536u / 65025u),
        kg_(m.g * m.a * 65536u / 65025u),
        kb_(m.b * m.a * 65536u / 65025u),
        unpre_(Unpremultiply()) {
#if defined(__SSE2__)
    factors_ = _mm_set_epi32(static_cast<int>(ka_), static_cast<int>(kr_), static_cast<int>(kg_),
                             static_cast<int>(kb_));
#endif
  }

  // Straight ARGB of the row of target pixels (x0 + i, y) for i in [0, n) into out[i], the
  // ones off the picture cleared; returns the run [from, to) outside which all are clear.
  // With `clear` false the pixels outside the run are not written.
  void Row(int x0, int y, int n, uint32_t* out, int& from, int& to, bool clear) const {
    float dx = static_cast<float>(x0) + 0.5f - t_.originX;
    float dy = static_cast<float>(y) + 0.5f - t_.originY;
    // Texel centres sit at half coordinates.
    float u = t_.ux * dx + t_.uy * dy - 0.5f, v = t_.vx * dx + t_.vy * dy - 0.5f;
    Reach(u, v, n, from, to);
    // The position is stepped pixel by pixel from the row's start, the same sums whatever
    // part of the row is sampled.
    int x = 0;
    for (; x < from; ++x, u += t_.ux, v += t_.vx)
      if (clear) out[x] = 0;
#if defined(__SSE2__)
    if (to - x >= 8) Four(x, to, u, v, out);
#endif
    for (; x < to; ++x, u += t_.ux, v += t_.vx) out[x] = At(u, v);
    if (clear) std::fill(out + to, out + n, 0u);
  }

 private:
  // The pixels [from, to) of a row of n starting at texel (u, v) that may land on the
  // picture, with room to spare: the per-pixel test decides, this only skips what surely
  // misses (texel coordinates drift a little as they are stepped).
  void Reach(float u, float v, int n, int& from, int& to) const {
    double lo = 0, hi = n;
    auto within = [&](double start, double step, double min, double max) {
      // A texel and a generous bound of the float error of n steps.
      const double slack = 1 + 1e-6 * n * (std::fabs(start) + std::fabs(step) * n + std::fabs(max));
      min -= slack, max += slack;
      if (step == 0) {
        if (start <= min || start >= max) hi = lo;
        return;
      }
      double a = (min - start) / step, b = (max - start) / step;
      if (a > b) std::swap(a, b);
      lo = std::max(lo, std::floor(a) - 1);
      hi = std::min(hi, std::ceil(b) + 2);
    };
    within(u, t_.ux, -1, fw_);
    within(v, t_.vx, -1, fh_);
    from = static_cast<int>(std::clamp(lo, 0.0, static_cast<double>(n)));
    to = std::max(from, static_cast<int>(std::clamp(hi, 0.0, static_cast<double>(n))));
  }

  uint32_t Texel(int x, int y) const {
    return static_cast<unsigned>(x) >= static_cast<unsigned>(tw_) ||
                   static_cast<unsigned>(y) >= static_cast<unsigned>(th_)
               ? 0u
               : px_[static_cast<ptrdiff_t>(y) * pitch_ + x];
  }

#if defined(__SSE2__)
  // Row's loop four pixels at a time from x while four fit before `to`: lane i holds pixel
  // x + i's position, each lane stepped by the same sums as the loop one by one, and the
  // position arithmetic is the same float and integer steps At takes. Leaves x, u and v
  // where that loop goes on.
  void Four(int& x, int to, float& u, float& v, uint32_t* out) const {
    alignas(16) float us[4], vs[4];
    float uu = u, vv = v;
    for (int i = 0; i < 4; ++i, uu += t_.ux, vv += t_.vx) us[i] = uu, vs[i] = vv;
    __m128 U = _mm_load_ps(us), V = _mm_load_ps(vs);
    const __m128 stepU = _mm_set1_ps(t_.ux), stepV = _mm_set1_ps(t_.vx);
    const __m128 one = _mm_set1_ps(1.f), minusOne = _mm_set1_ps(-1.f);
    const __m128 w = _mm_set1_ps(fw_), h = _mm_set1_ps(fh_), k256 = _mm_set1_ps(256.f);
    const __m128i ione = _mm_set1_epi32(1);
    alignas(16) int iu[4], iv[4], wu[4], wv[4];
    for (; x + 4 <= to; x += 4) {
      __m128 in = _mm_and_ps(_mm_and_ps(_mm_cmpgt_ps(U, minusOne), _mm_cmpgt_ps(V, minusOne)),
                             _mm_and_ps(_mm_cmplt_ps(U, w), _mm_cmplt_ps(V, h)));
      int mask = _mm_movemask_ps(in);
      if (mask == 0) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_setzero_si128());
      } else {
        __m128i IU = _mm_sub_epi32(_mm_cvttps_epi32(_mm_add_ps(U, one)), ione);
        __m128i IV = _mm_sub_epi32(_mm_cvttps_epi32(_mm_add_ps(V, one)), ione);
        _mm_store_si128(reinterpret_cast<__m128i*>(iu), IU);
        _mm_store_si128(reinterpret_cast<__m128i*>(iv), IV);
        _mm_store_si128(reinterpret_cast<__m128i*>(wu),
                        _mm_cvttps_epi32(_mm_mul_ps(_mm_sub_ps(U, _mm_cvtepi32_ps(IU)), k256)));
        _mm_store_si128(reinterpret_cast<__m128i*>(wv),
                        _mm_cvttps_epi32(_mm_mul_ps(_mm_sub_ps(V, _mm_cvtepi32_ps(IV)), k256)));
        for (int i = 0; i < 4; ++i)
          out[x + i] = (mask >> i) & 1 ? Sample(iu[i], iv[i], static_cast<uint32_t>(wu[i]),
                                                static_cast<uint32_t>(wv[i]))
                                       : 0u;
      }
      for (int i = 0; i < 4; ++i) U = _mm_add_ps(U, stepU), V = _mm_add_ps(V, stepV);
    }
    u = _mm_cvtss_f32(U), v = _mm_cvtss_f32(V);
  }
#endif

  // The straight colour at texel position (u, v).
  uint32_t At(float u, float v) const {
    if (u <= -1.f || v <= -1.f || u >= fw_ || v >= fh_) return 0;
    // u, v > -1 here, so truncation after the shift is a floor.
    int iu = static_cast<int>(u + 1.f) - 1, iv = static_cast<int>(v + 1.f) - 1;
    auto wu = static_cast<uint32_t>((u - static_cast<float>(iu)) * 256.f);
    auto wv = static_cast<uint32_t>((v - static_cast<float>(iv)) * 256.f);
    return Sample(iu, iv, wu, wv);
  }

  // The straight colour between texels (iu, iv) and (iu + 1, iv + 1), weighted by 256ths.
  uint32_t Sample(int iu, int iv, uint32_t wu, uint32_t wv) const {
    uint32_t p00, p10, p01, p11;
    if (iu >= 0 && iv >= 0 && iu + 1 < tw_ && iv + 1 < th_) {
      const uint32_t* t = px_ + static_cast<ptrdiff_t>(iv) * pitch_ + iu;
      p00 = t[0], p10 = t[1], p01 = t[pitch_], p11 = t[pitch_ + 1];
    } else {
      p00 = Texel(iu, iv), p10 = Texel(iu + 1, iv), p01 = Texel(iu, iv + 1),
      p11 = Texel(iu + 1, iv + 1);
    }
    if ((p00 | p10 | p01 | p11) == 0) return 0;
#if defined(__SSE2__)
    return Mix(p00, p10, p01, p11, wu, wv);
#else
    uint32_t w00 = (256 - wu) * (256 - wv), w10 = wu * (256 - wv), w01 = (256 - wu) * wv,
             w11 = wu * wv;
    // Two channels a multiply: alpha and green, then red and blue, 32 bits apart (each
    // sum stays under 2^24, so the halves never mix).
    auto mix = [&](int shift) {
      auto spread = [&](uint32_t p) {
        p >>= shift;
        return static_cast<uint64_t>(p & 255u) | (static_cast<uint64_t>(p & 0xFF0000u) << 16);
      };
      return spread(p00) * w00 + spread(p10) * w10 + spread(p01) * w01 + spread(p11) * w11;
    };
    auto lo = [](uint64_t x) { return (static_cast<uint32_t>(x) + 32768u) >> 16; };
    auto hi = [](uint64_t x) { return (static_cast<uint32_t>(x >> 32) + 32768u) >> 16; };
    uint64_t ag = mix(8);
    uint32_t a = (hi(ag) * ka_) >> 16;
    if (a == 0) return 0;
    uint64_t rb = mix(0);
    uint32_t k = unpre_[a];
    auto straight = [&](uint32_t c, uint32_t kc) {
      return std::min(255u, ((((c * kc) >> 16) * k) + 32768) >> 16);
    };
    return (a << 24) | (straight(hi(rb), kr_) << 16) | (straight(lo(ag), kg_) << 8) |
           straight(lo(rb), kb_);
#endif
  }

#if defined(__SSE2__)
  // Each 32-bit lane of x times the one of k (both under 2^32 together), plus `round`,
  // shifted down 16.
  static __m128i MulShift16(__m128i x, __m128i k, __m128i round) {
    __m128i even = _mm_srli_epi64(_mm_add_epi64(_mm_mul_epu32(x, k), round), 16);
    __m128i odd = _mm_srli_epi64(
        _mm_add_epi64(_mm_mul_epu32(_mm_srli_epi64(x, 32), _mm_srli_epi64(k, 32)), round), 16);
    return _mm_or_si128(even, _mm_slli_epi64(odd, 32));
  }

  // The scalar path's arithmetic with the four channels side by side (lanes B, G, R, A):
  // the bilinear sums as a blend across, then down, which adds up to the same integers.
  uint32_t Mix(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, uint32_t wu,
               uint32_t wv) const {
    const __m128i zero = _mm_setzero_si128();
    const __m128i low8 = _mm_set1_epi32(255);
    auto pair = [&](uint32_t a, uint32_t b) {
      return _mm_unpacklo_epi8(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(a)),
                                                 _mm_cvtsi32_si128(static_cast<int>(b))),
                               zero);
    };
    const __m128i across = _mm_set1_epi32(static_cast<int>((wu << 16) | (256 - wu)));
    const __m128i down = _mm_set1_epi32(static_cast<int>((wv << 16) | (256 - wv)));
    // Each row's blend across, at most 255·256: split in bytes to blend down in 16 bits.
    __m128i top = _mm_madd_epi16(pair(p00, p10), across);
    __m128i bottom = _mm_madd_epi16(pair(p01, p11), across);
    __m128i high =
        _mm_or_si128(_mm_srli_epi32(top, 8), _mm_slli_epi32(_mm_srli_epi32(bottom, 8), 16));
    __m128i low =
        _mm_or_si128(_mm_and_si128(top, low8), _mm_slli_epi32(_mm_and_si128(bottom, low8), 16));
    __m128i sum =
        _mm_add_epi32(_mm_slli_epi32(_mm_madd_epi16(high, down), 8), _mm_madd_epi16(low, down));
    __m128i c = _mm_srli_epi32(_mm_add_epi32(sum, _mm_set1_epi32(32768)), 16);
    __m128i tinted = MulShift16(c, factors_, zero);
    uint32_t a = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_shuffle_epi32(tinted, 0xFF)));
    if (a == 0) return 0;
    __m128i out =
        MulShift16(tinted, _mm_set1_epi32(static_cast<int>(unpre_[a])), _mm_set1_epi64x(32768));
    const __m128i alphaLane = _mm_set_epi32(-1, 0, 0, 0);
    out = _mm_or_si128(_mm_andnot_si128(alphaLane, out), _mm_and_si128(alphaLane, tinted));
    // Saturating packs clamp each channel at 255.
    out = _mm_packs_epi32(out, out);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(out, out)));
  }
#endif

  const uint32_t* px_;
  int pitch_, tw_, th_;
  float fw_, fh_;
  Turn t_;
  uint32_t ka_, kr_, kg_, kb_;
  const std::array<uint32_t, 256>& unpre_;
#if defined(__SSE2__)
  __m128i factors_;  // the tint factors in lanes B, G, R, A
#endif
};

std::vector<uint32_t>& Line() {
  static std::vector<uint32_t> line;
  return line;
}

}  // namespace

void BlendTurned(const Pixels& dst, Box clip, Box box, const ConstPixels& src, const Turn& t,
                 Mod m) {
  if (!dst.data || !src.data || box.empty()) return;
  clip.x0 = std::max({clip.x0, box.x0, 0}), clip.x1 = std::min({clip.x1, box.x1, dst.width});
  clip.y0 = std::max({clip.y0, box.y0, 0}), clip.y1 = std::min({clip.y1, box.y1, dst.height});
  if (clip.empty()) return;
  const int n = box.x1 - box.x0;
  std::vector<uint32_t>& line = Line();
  if (line.size() < static_cast<size_t>(n)) line.resize(static_cast<size_t>(n));
  Sampler s(src, t, m);
  for (int y = clip.y0; y < clip.y1; ++y) {
    int from = 0, to = 0;
    s.Row(box.x0, y, n, line.data(), from, to, false);
    // Only the run that may show is blended: the rest is clear and would change nothing.
    int x0 = std::max(clip.x0, box.x0 + from), x1 = std::min(clip.x1, box.x0 + to);
    if (x0 >= x1) continue;
    Placement p{x0 - box.x0, 0, x1 - x0, 1, x0, y, x1 - x0, 1, false};
    Copy(dst, clip, {line.data(), n, n, 1}, p, {}, true);
  }
}

void SampleTurned(const Pixels& out, Box box, const ConstPixels& src, const Turn& t, Mod m) {
  if (!out.data || !src.data || box.empty()) return;
  Sampler s(src, t, m);
  const int n = std::min(box.x1 - box.x0, out.width);
  for (int y = 0; y < std::min(box.y1 - box.y0, out.height); ++y) {
    int from = 0, to = 0;
    s.Row(box.x0, box.y0 + y, n, out.data + static_cast<ptrdiff_t>(y) * out.pitch, from, to, true);
  }
}

}  // namespace engine::soft
