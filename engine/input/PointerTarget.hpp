#pragma once
#include "engine/core/Math.hpp"

namespace engine {

/// What a pointer handler is told about the pointer (screen pixels, y down).
struct PointerEvent {
  Vector2 position;
  Vector2 pressPosition;
  Vector2 delta;   // since the last event delivered
  Vector2 scroll;  // wheel, for OnScroll
  bool dragging = false;
  /// The position in world units through the main camera.
  Vector2 worldPosition() const;
};

/// Implemented by components that react to the pointer (widgets, input areas). The
/// router finds handlers by walking up from the object under the pointer.
class PointerTarget {
 public:
  enum : unsigned { Down = 1, Drag = 2, Up = 4, Click = 8, Scroll = 16 };
  virtual ~PointerTarget() = default;
  /// Which of the events above this handler wants.
  virtual unsigned pointerEvents() const = 0;
  /// Drag from the first movement instead of after a few pixels.
  virtual bool immediateDrag() const { return false; }
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnScroll(const PointerEvent&) {}
};

}  // namespace engine
