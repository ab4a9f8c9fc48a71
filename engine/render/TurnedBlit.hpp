#pragma once
#include "engine/render/SoftBlit.hpp"

namespace engine::soft {

/// Where a turned (and maybe scaled or mirrored) picture lies on the target: a target point
/// p shows texel (u, v) = A·(p − origin), A the rows (ux, uy) and (vx, vy), in texels per
/// target pixel.
struct Turn {
  float originX = 0, originY = 0;
  float ux = 0, uy = 0, vx = 0, vy = 0;
};

/// Samples `src` (alpha-premultiplied ARGB) bilinearly at the centre of every pixel of `box`,
/// the tint `m` multiplied in, and blends the straight result over `dst` within `clip` as
/// an unscaled blended copy would. Pixels the picture does not reach are left as they are.
void BlendTurned(const Pixels& dst, Box clip, Box box, const ConstPixels& src, const Turn& t,
                 Mod m);

/// The same samples written into `out` (a block of `box`'s size, its top-left pixel being
/// the box's), pixels the picture does not reach cleared.
void SampleTurned(const Pixels& out, Box box, const ConstPixels& src, const Turn& t, Mod m);

}  // namespace engine::soft
