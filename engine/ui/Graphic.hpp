#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class Canvas;
class RectTransform;

/// Base of everything drawn on a canvas. Needs a RectTransform on the same object
/// (added on Awake when missing).
class Graphic : public Component {
 public:
  Color color = Color::white();
  /// Takes pointer hits (and so blocks what is below it).
  bool raycastTarget = true;
  /// Multiplies `color`; widgets use it for pressed and disabled looks.
  Color tint = Color::white();

  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  Rect screenRect() const;
  virtual bool HitTest(Vector2 screen) const;
  /// Draws with the canvas's accumulated alpha.
  virtual void DrawGraphic(float alpha) = 0;

  void Awake() override;

 protected:
  Color drawColor(float alpha) const {
    Color c = color * tint;
    c.a *= alpha;
    return c;
  }
};

}  // namespace engine
