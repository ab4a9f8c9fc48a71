#include "engine/render/SoftBlit.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::soft {

namespace {

// x / 255 rounded down, exact for 0 <= x <= 65535.
inline uint32_t Div255(uint32_t x) {
  return (x + 1 + (x >> 8)) >> 8;
}

// The renderer's fast blend of one unmodulated pixel: each channel s·a/256 + d·(255 − a)/256,
// the source's alpha channel counting as 255.
inline uint32_t BlendFast(uint32_t s, uint32_t d) {
  uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  uint32_t na = 255 - a;
  uint32_t s1 = s | 0xFF000000u;
  uint32_t out = 0;
  for (int sh = 0; sh < 32; sh += 8)
    out |= ((((s1 >> sh) & 255) * a >> 8) + (((d >> sh) & 255) * na >> 8)) << sh;
  return out;
}

// The exact blend: the source multiplied by the modulation, then premultiplied, over the
// target; alpha = sa + da·(255 − sa)/255.
inline uint32_t BlendExact(uint32_t s, uint32_t d, Mod m) {
  uint32_t sa = Div255((s >> 24) * m.a);
  uint32_t na = 255 - sa;
  uint32_t sr = Div255(((s >> 16) & 255) * m.r), sg = Div255(((s >> 8) & 255) * m.g),
           sb = Div255((s & 255) * m.b);
  uint32_t r = Div255(sr * sa) + Div255(((d >> 16) & 255) * na);
  uint32_t g = Div255(sg * sa) + Div255(((d >> 8) & 255) * na);
  uint32_t b = Div255(sb * sa) + Div255((d & 255) * na);
  uint32_t a = sa + Div255((d >> 24) * na);
  return (a << 24) | (r << 16) | (g << 8) | b;
}

inline uint32_t Multiply(uint32_t s, Mod m) {
  return (Div255((s >> 24) * m.a) << 24) | (Div255(((s >> 16) & 255) * m.r) << 16) |
         (Div255(((s >> 8) & 255) * m.g) << 8) | Div255((s & 255) * m.b);
}

#if defined(__SSE2__)
// Four pixels times the modulation, each channel as Multiply does it.
inline __m128i MultiplySse(__m128i v, __m128i mod) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i one = _mm_set1_epi16(1);
  auto div255 = [&](__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
  };
  __m128i lo = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(v, zero), mod));
  __m128i hi = div255(_mm_mullo_epi16(_mm_unpackhi_epi8(v, zero), mod));
  return _mm_packus_epi16(lo, hi);
}
inline __m128i ModLanes(Mod m) {
  // Lanes are B, G, R, A per pixel.
  return _mm_set_epi16(m.a, m.r, m.g, m.b, m.a, m.r, m.g, m.b);
}
#endif

#if defined(__SSE2__)
// Pixels i..i+3 of a row read from `s` on: rightwards, or leftwards from s[0] when kMirror
// (then pixel i is s[-i]).
template <bool kMirror>
inline __m128i Load4(const uint32_t* s, int i) {
  if constexpr (kMirror)
    return _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s - i - 3)), 0x1B);
  else
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
}
#endif
template <bool kMirror>
inline uint32_t At(const uint32_t* s, int i) {
  return kMirror ? s[-i] : s[i];
}

// Each pixel times the modulation (the pixels a tinted twin would hold), or as it is when
// kPlain; read as Load4 reads.
template <bool kMirror, bool kPlain>
[[gnu::always_inline]] inline void CopyRow(uint32_t* out, const uint32_t* s, int n, Mod m) {
  if constexpr (kPlain && !kMirror) {
    std::memcpy(out, s, static_cast<size_t>(n) * 4);
    return;
  }
  int i = 0;
#if defined(__SSE2__)
  const __m128i mod = ModLanes(m);
  for (; i + 4 <= n; i += 4) {
    __m128i v = Load4<kMirror>(s, i);
    if constexpr (!kPlain) v = MultiplySse(v, mod);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), v);
  }
#endif
  for (; i < n; ++i) out[i] = kPlain ? At<kMirror>(s, i) : Multiply(At<kMirror>(s, i), m);
}

// One row of unscaled fast blending; with kTint each source pixel is first multiplied by
// `m`, which paints what the fast blend of a tinted twin paints.
template <bool kTint, bool kMirror = false>
[[gnu::always_inline]] inline void BlendRowFast(uint32_t* d, const uint32_t* s, int n, Mod m = {}) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i c255 = _mm_set1_epi16(255);
  const __m128i mod = ModLanes(m);
  for (; i + 4 <= n; i += 4) {
    __m128i sv = Load4<kMirror>(s, i);
    if constexpr (kTint) sv = MultiplySse(sv, mod);
    __m128i a32 = _mm_srli_epi32(sv, 24);
    __m128i transparent = _mm_cmpeq_epi32(a32, zero);
    if (_mm_movemask_epi8(transparent) == 0xFFFF) continue;
    __m128i opaque = _mm_cmpeq_epi32(a32, _mm_set1_epi32(255));
    if (_mm_movemask_epi8(opaque) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), sv);
      continue;
    }
    __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    __m128i s1 = _mm_or_si128(sv, alphaBits);
    // Alpha of each pixel in all four of its 16-bit lanes.
    __m128i alo = _mm_unpacklo_epi8(sv, zero), ahi = _mm_unpackhi_epi8(sv, zero);
    alo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(alo, 0xFF), 0xFF);
    ahi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(ahi, 0xFF), 0xFF);
    __m128i slo = _mm_unpacklo_epi8(s1, zero), shi = _mm_unpackhi_epi8(s1, zero);
    __m128i dlo = _mm_unpacklo_epi8(dv, zero), dhi = _mm_unpackhi_epi8(dv, zero);
    __m128i lo = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(slo, alo), 8),
                               _mm_srli_epi16(_mm_mullo_epi16(dlo, _mm_sub_epi16(c255, alo)), 8));
    __m128i hi = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(shi, ahi), 8),
                               _mm_srli_epi16(_mm_mullo_epi16(dhi, _mm_sub_epi16(c255, ahi)), 8));
    __m128i out = _mm_packus_epi16(lo, hi);
    // Fully clear pixels keep the target, fully solid ones are copied.
    out = _mm_or_si128(_mm_and_si128(transparent, dv), _mm_andnot_si128(transparent, out));
    out = _mm_or_si128(_mm_and_si128(opaque, sv), _mm_andnot_si128(opaque, out));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), out);
  }
#endif
  for (; i < n; ++i) {
    uint32_t v = At<kMirror>(s, i);
    d[i] = BlendFast(kTint ? Multiply(v, m) : v, d[i]);
  }
}

// One row of exact blending (see BlendExact) of `n` source pixels already in order.
void BlendRowExact(uint32_t* d, const uint32_t* s, int n, Mod m) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i c255 = _mm_set1_epi16(255);
  const __m128i one = _mm_set1_epi16(1);
  const __m128i mod = ModLanes(m);
  const __m128i alphaLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  const bool plain = m.none();
  auto div255 = [&](__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
  };
  auto half = [&](__m128i sv, __m128i dv) {
    if (!plain) sv = div255(_mm_mullo_epi16(sv, mod));
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sv, 0xFF), 0xFF);
    // The alpha lane blends as 255·sa/255 + da·(255 − sa)/255 = sa + da·(255 − sa)/255.
    __m128i c = _mm_or_si128(_mm_andnot_si128(alphaLane, sv), _mm_and_si128(alphaLane, c255));
    return _mm_add_epi16(div255(_mm_mullo_epi16(c, a)),
                         div255(_mm_mullo_epi16(dv, _mm_sub_epi16(c255, a))));
  };
  for (; i + 4 <= n; i += 4) {
    __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(sv, 24), zero)) == 0xFFFF) continue;
    __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    __m128i lo = half(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero));
    __m128i hi = half(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < n; ++i) d[i] = BlendExact(s[i], d[i], m);
}

std::vector<uint32_t>& RowScratch() {
  static std::vector<uint32_t> r;
  return r;
}

// Source column of each target column of a scaled copy, stepped in 16.16 from half a step.
std::vector<int>& Columns() {
  static std::vector<int> c;
  return c;
}

}  // namespace

namespace {

// Runs `op(target row, source row)` over the rows y0..y1 of an unscaled copy: the target
// from column x0, the source from column `first` of the row it maps to.
template <class Op>
inline void EachRow(const Pixels& dst, const ConstPixels& src, const Placement& p, int x0, int y0,
                    int y1, int first, Op op) {
  const uint32_t* s = src.data + static_cast<ptrdiff_t>(p.sy + y0 - p.dy) * src.pitch + first;
  uint32_t* d = dst.data + static_cast<ptrdiff_t>(y0) * dst.pitch + x0;
  for (int y = y0; y < y1; ++y, s += src.pitch, d += dst.pitch) op(d, s);
}

// Copy and CopyTinted: with kTwin the modulation is multiplied into each source pixel
// before a plain copy or blend, else the blend applies it as the renderer's modulated
// copies do.
template <bool kTwin>
void CopyWith(const Pixels& dst, Box clip, const ConstPixels& src, const Placement& p, Mod m,
              bool blend, Bands bands) {
  if (!dst.data || !src.data || p.w <= 0 || p.h <= 0 || p.dw <= 0 || p.dh <= 0) return;
  clip.x0 = std::max(clip.x0, 0), clip.y0 = std::max(clip.y0, 0);
  clip.x1 = std::min(clip.x1, dst.width), clip.y1 = std::min(clip.y1, dst.height);
  int x0 = std::max(clip.x0, p.dx), x1 = std::min(clip.x1, p.dx + p.dw);
  int y0 = std::max(clip.y0, p.dy), y1 = std::min(clip.y1, p.dy + p.dh);
  if (x0 >= x1 || y0 >= y1) return;
  bool scaled = p.w != p.dw || p.h != p.dh;
  bool plain = m.none();
  const int n = x1 - x0;
  std::vector<uint32_t>& row = RowScratch();
  if ((scaled || (p.mirror && !kTwin)) && row.size() < static_cast<size_t>(n))
    row.resize(static_cast<size_t>(n));
  if (!scaled) {
    // The row operation is picked once per copy, so each loop below has its blend inlined.
    if (p.mirror) {
      // Target column x reads source column sx + w − 1 − (x − dx).
      const int first = p.sx + p.w - 1 - (x0 - p.dx);
      auto rows = [&](auto op) { EachRow(dst, src, p, x0, y0, y1, first, op); };
      if (!blend && plain) {
        rows([&](uint32_t* d, const uint32_t* sr) { CopyRow<true, true>(d, sr, n, m); });
      } else if (!blend) {
        rows([&](uint32_t* d, const uint32_t* sr) { CopyRow<true, false>(d, sr, n, m); });
      } else if (plain) {
        rows([&](uint32_t* d, const uint32_t* sr) { BlendRowFast<false, true>(d, sr, n); });
      } else if (kTwin) {
        rows([&](uint32_t* d, const uint32_t* sr) { BlendRowFast<true, true>(d, sr, n, m); });
      } else {
        rows([&](uint32_t* d, const uint32_t* sr) {
          CopyRow<true, true>(row.data(), sr, n, m);
          BlendRowExact(d, row.data(), n, m);
        });
      }
      return;
    }
    const int first = p.sx + (x0 - p.dx);
    auto rows = [&](auto op) { EachRow(dst, src, p, x0, y0, y1, first, op); };
    if (!blend && plain) {
      rows([&](uint32_t* d, const uint32_t* sr) { CopyRow<false, true>(d, sr, n, m); });
    } else if (!blend) {
      rows([&](uint32_t* d, const uint32_t* sr) { CopyRow<false, false>(d, sr, n, m); });
    } else if (plain) {
      rows([&](uint32_t* d, const uint32_t* sr) { BlendRowFast<false>(d, sr, n); });
    } else if (kTwin) {
      rows([&](uint32_t* d, const uint32_t* sr) { BlendRowFast<true>(d, sr, n, m); });
    } else {
      rows([&](uint32_t* d, const uint32_t* sr) { BlendRowExact(d, sr, n, m); });
    }
    return;
  }
  const int incx = static_cast<int>((static_cast<int64_t>(p.w) << 16) / p.dw);
  const int incy = static_cast<int>((static_cast<int64_t>(p.h) << 16) / p.dh);
  std::vector<int>& cols = Columns();
  cols.resize(static_cast<size_t>(n));
  for (int x = x0; x < x1; ++x) {
    int c = static_cast<int>(
        (static_cast<int64_t>(incx / 2) + static_cast<int64_t>(x - p.dx) * incx) >> 16);
    c = std::min(c, p.w - 1);
    cols[static_cast<size_t>(x - x0)] = p.sx + (p.mirror ? p.w - 1 - c : c);
  }
  const int* col = cols.data();
  // Target columns [a, b) read source columns [c0, c1): the columns are read in order, or
  // in reverse when mirrored.
  auto reading = [&](int c0, int c1, int& a, int& b) {
    const int* end = col + n;
    if (p.mirror) {
      a = static_cast<int>(std::partition_point(col, end, [&](int c) { return c >= c1; }) - col);
      b = static_cast<int>(std::partition_point(col, end, [&](int c) { return c >= c0; }) - col);
    } else {
      a = static_cast<int>(std::lower_bound(col, end, c0) - col);
      b = static_cast<int>(std::lower_bound(col, end, c1) - col);
    }
  };
  // Blends target columns [a, b) of a row from source row `s`.
  auto blendPart = [&](uint32_t* out, const uint32_t* s, int a, int b) {
    if (a >= b) return;
    for (int i = a; i < b; ++i) row[static_cast<size_t>(i - a)] = s[col[i]];
    if (kTwin && !plain) {
      CopyRow<false, false>(row.data(), row.data(), b - a, m);
      BlendRowExact(out + a, row.data(), b - a, {});
    } else {
      BlendRowExact(out + a, row.data(), b - a, m);
    }
  };
  // A banded picture's blend skips what has no ink, and copies its solid runs: a solid
  // pixel blends to itself times the tint while the tint leaves it solid.
  const bool banded = blend && bands.count > 0;
  size_t band = 0, worked = bands.count;
  int ia = 0, ib = n, oa = 0, ob = 0;
  for (int y = y0; y < y1; ++y) {
    int r = static_cast<int>(
        (static_cast<int64_t>(incy / 2) + static_cast<int64_t>(y - p.dy) * incy) >> 16);
    r = std::min(r, p.h - 1);
    const uint32_t* s = src.data + static_cast<ptrdiff_t>(p.sy + r) * src.pitch;
    uint32_t* out = dst.data + static_cast<ptrdiff_t>(y) * dst.pitch + x0;
    if (!blend) {
      for (int i = 0; i < n; ++i) out[i] = plain ? s[col[i]] : Multiply(s[col[i]], m);
      continue;
    }
    if (!banded) {
      blendPart(out, s, 0, n);
      continue;
    }
    const int sy = p.sy + r;
    while (band < bands.count && bands.data[band].y1 <= sy) ++band;
    if (band == bands.count || bands.data[band].y0 > sy) continue;  // no ink on this row
    if (worked != band) {
      worked = band;
      const Band& b = bands.data[band];
      reading(b.x0, b.x1, ia, ib);
      oa = ob = ia;
      if (m.a == 255 && b.ox1 > b.ox0) {
        reading(b.ox0, b.ox1, oa, ob);
        oa = std::clamp(oa, ia, ib), ob = std::clamp(ob, oa, ib);
      }
    }
    blendPart(out, s, ia, oa);
    for (int i = oa; i < ob; ++i) out[i] = plain ? s[col[i]] : Multiply(s[col[i]], m);
    blendPart(out, s, ob, ib);
  }
}

}  // namespace

void Copy(const Pixels& dst, Box clip, const ConstPixels& src, const Placement& p, Mod m,
          bool blend, Bands bands) {
  CopyWith<false>(dst, clip, src, p, m, blend, bands);
}

void CopyTinted(const Pixels& dst, Box clip, const ConstPixels& src, const Placement& p, Mod m,
                bool blend, Bands bands) {
  CopyWith<true>(dst, clip, src, p, m, blend, bands);
}

void Fill(const Pixels& dst, Box b, uint32_t argb) {
  if (!dst.data) return;
  b.x0 = std::max(b.x0, 0), b.y0 = std::max(b.y0, 0);
  b.x1 = std::min(b.x1, dst.width), b.y1 = std::min(b.y1, dst.height);
  if (b.empty()) return;
  for (int y = b.y0; y < b.y1; ++y) {
    uint32_t* d = dst.data + static_cast<ptrdiff_t>(y) * dst.pitch;
    std::fill(d + b.x0, d + b.x1, argb);
  }
}

void BlendFill(const Pixels& dst, Box b, uint32_t argb) {
  if (!dst.data) return;
  b.x0 = std::max(b.x0, 0), b.y0 = std::max(b.y0, 0);
  b.x1 = std::min(b.x1, dst.width), b.y1 = std::min(b.y1, dst.height);
  if (b.empty() || (argb >> 24) == 0) return;
  int n = b.x1 - b.x0;
  std::vector<uint32_t>& row = RowScratch();
  if (row.size() < static_cast<size_t>(n)) row.resize(static_cast<size_t>(n));
  std::fill(row.begin(), row.begin() + n, argb);
  for (int y = b.y0; y < b.y1; ++y)
    BlendRowExact(dst.data + static_cast<ptrdiff_t>(y) * dst.pitch + b.x0, row.data(), n, {});
}

void CopyAll(const Pixels& dst, const ConstPixels& src) {
  if (!dst.data || !src.data) return;
  int w = std::min(dst.width, src.width), h = std::min(dst.height, src.height);
  if (w <= 0 || h <= 0) return;
  if (dst.pitch == src.pitch && dst.pitch == w) {
    std::memcpy(dst.data, src.data, static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    return;
  }
  for (int y = 0; y < h; ++y)
    std::memcpy(dst.data + static_cast<ptrdiff_t>(y) * dst.pitch,
                src.data + static_cast<ptrdiff_t>(y) * src.pitch, static_cast<size_t>(w) * 4);
}

void Modulated(const ConstPixels& src, const Pixels& dst, Mod m, bool mirror) {
  int w = std::min(src.width, dst.width), h = std::min(src.height, dst.height);
  for (int y = 0; y < h; ++y) {
    const uint32_t* s = src.data + static_cast<ptrdiff_t>(y) * src.pitch;
    uint32_t* d = dst.data + static_cast<ptrdiff_t>(y) * dst.pitch;
    for (int x = 0; x < w; ++x) {
      uint32_t v = s[mirror ? w - 1 - x : x];
      d[x] = m.none() ? v : Multiply(v, m);
    }
  }
}

}  // namespace engine::soft
