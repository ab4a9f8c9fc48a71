#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class Canvas;

/// Placement of a UI object inside its parent's rect: anchors (0..1 of the parent), the
/// pivot (0..1 of itself), anchoredPosition (pivot offset from the anchor point) and
/// sizeDelta (size beyond the anchors' span), all in canvas units, y up. The transform's
/// local position is added to anchoredPosition and its scale scales about the pivot, so
/// tweens that move or scale transforms work on UI too.
class RectTransform final : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{};
  Vector2 sizeDelta{100, 100};
  /// Under a canvas directly: lay out in the safe area instead of the whole canvas.
  bool fitSafeArea = false;
  /// Extra scale about the pivot (pressed buttons); multiplies the transform's scale.
  float feedbackScale = 1;

  /// Fills the parent, inset by `inset` canvas units on every side.
  void Stretch(float inset = 0);
  /// Fixed size anchored at one point of the parent (anchor = pivot).
  void Place(Vector2 anchor, Vector2 position, Vector2 size);

  /// Rect in canvas units (bottom-left origin).
  Rect canvasRect() const;
  /// Rect in screen pixels (top-left origin).
  Rect screenRect() const;
  /// Size of the rect in canvas units, before scaling.
  Vector2 rectSize() const;
  Canvas* canvas() const;
  bool ContainsScreenPoint(Vector2 screen) const { return screenRect().Contains(screen); }

 private:
  void Compute(Rect& out, float& scale) const;
};

}  // namespace engine
