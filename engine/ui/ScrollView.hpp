#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/input/PointerTarget.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIEvent.hpp"

namespace engine {

/// A clipped viewport (its own rect) over a larger `content` rect that is dragged or
/// wheel-scrolled, vertically and/or horizontally, and never leaves the viewport's edges.
/// A flick keeps gliding and slows down.
class ScrollView final : public Component, public PointerTarget {
 public:
  Ref<RectTransform> content;
  bool horizontal = false;
  bool vertical = true;
  bool clipContent = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // speed kept after one second
  float scrollSensitivity = 80;     // canvas units per wheel notch
  UIEvent<Vector2> onValueChanged;

  /// 0..1 per axis: x 0 at the left, y 1 at the top.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  /// Moves the content by a canvas-unit offset, then clamps.
  void ScrollBy(Vector2 canvasDelta);
  Vector2 velocity() const { return velocity_; }

  unsigned pointerEvents() const override { return Drag | Scroll; }
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void OnScroll(const PointerEvent& e) override;
  void LateUpdate() override;

 private:
  void Clamp();
  float scale() const;
  bool dragging_ = false;
  Vector2 velocity_{};
  Vector2 lastDrag_{};
};

}  // namespace engine
