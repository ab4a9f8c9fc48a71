#pragma once
#include <memory>

#include "engine/ui/Graphic.hpp"

namespace engine {

class Sprite;

/// A sprite or a plain (optionally rounded) colour box on a canvas, with optional fill:
/// horizontal, vertical or radial 360° (clockwise from the top), by fillAmount 0..1.
class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  std::shared_ptr<Sprite> sprite;  // null draws a plain colour box
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;
  /// Horizontal: fill from the right instead of the left; vertical: from the top.
  bool fillFromEnd = false;
  bool fillClockwise = true;
  /// Keep the sprite's aspect inside the rect.
  bool preserveAspect = false;
  /// Corner radius in canvas units for plain colour boxes.
  float cornerRadius = 0;

  void DrawGraphic(float alpha) override;
};

}  // namespace engine
