#pragma once
#include <cstddef>
#include <cstdint>

namespace engine::soft {

/// A block of 32-bit ARGB pixels (straight alpha); `pitch` counts pixels per row.
struct Pixels {
  uint32_t* data = nullptr;
  int pitch = 0;
  int width = 0;
  int height = 0;
};
struct ConstPixels {
  const uint32_t* data = nullptr;
  int pitch = 0;
  int width = 0;
  int height = 0;
};

/// Whole-pixel box, ends exclusive.
struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
};

/// Colour and alpha a copy is multiplied by, 255 meaning unchanged.
struct Mod {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  bool none() const { return (r & g & b & a) == 255; }
};

/// A run of rows [y0, y1) of a picture: its columns with any ink are [x0, x1), and within
/// them [ox0, ox1) is fully opaque on every row (ox0 == ox1: none). Rows in no band have no
/// ink. Bands are in order of rows.
struct Band {
  int y0, y1;
  int x0, x1;
  int ox0, ox1;
};
struct Bands {
  const Band* data = nullptr;
  size_t count = 0;
};

/// A source rectangle placed on the target: `w`×`h` source pixels from (sx, sy) cover
/// `dw`×`dh` target pixels at (dx, dy); read right to left when `mirror`.
struct Placement {
  int sx = 0, sy = 0, w = 0, h = 0;
  int dx = 0, dy = 0, dw = 0, dh = 0;
  bool mirror = false;
};

/// Paints `p` of `src` onto `dst` within `clip`, blended (`blend`) or replacing. The
/// arithmetic is the software renderer's own, so a copy here looks exactly like one made
/// by it: unscaled unmodulated blends take the fast per-pixel path, modulated and scaled
/// ones the exact one, and scaling samples the nearest pixel the way it does.
void Copy(const Pixels& dst, Box clip, const ConstPixels& src, const Placement& p, Mod m,
          bool blend, Bands bands = {});

/// What Copy paints from a copy of `src` with `m` multiplied into every pixel (see
/// Modulated), blended or replacing as that copy would be, without making the copy: the
/// tint is applied to each source row on the way. `p.mirror` reads the picture right to
/// left, as the copy of a mirrored twin would. With the picture's `bands`, a scaled blend
/// reads only the ink and copies the solid runs, to the same pixels.
void CopyTinted(const Pixels& dst, Box clip, const ConstPixels& src, const Placement& p, Mod m,
                bool blend, Bands bands = {});

/// Replaces every pixel of `box` (within the target) with `argb`.
void Fill(const Pixels& dst, Box box, uint32_t argb);
/// Blends the colour `argb` (straight alpha) over every pixel of `box`, as the renderer's
/// blended rectangle fill does.
void BlendFill(const Pixels& dst, Box box, uint32_t argb);

/// Copies a whole same-sized block, row by row.
void CopyAll(const Pixels& dst, const ConstPixels& src);

/// The multiplied copy a texture twin holds: each channel times its factor / 255,
/// mirrored left to right when asked.
void Modulated(const ConstPixels& src, const Pixels& dst, Mod m, bool mirror);

}  // namespace engine::soft
