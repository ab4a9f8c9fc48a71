#pragma once
#include "engine/ui/Image.hpp"

/// A health fill: its picture keeps the bar's full size (so it settles on an exact-size
/// raster and is copied, never rescaled) and only `shown` of it, from its start side,
/// is drawn.
class HudFillImage final : public engine::Image {
 public:
  /// The share drawn, 0..1.
  float shown = 1;
  /// Drawn from the right end instead of the left.
  bool fromRight = false;

  void DrawGraphic(float alpha) override;
};
