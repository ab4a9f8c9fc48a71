#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/input/PointerTarget.hpp"

namespace engine {

/// A screen area (the whole screen by default) that takes presses nothing in the UI took,
/// and reports press, drag and release to its callbacks. Dragging reports every movement.
/// Put on a UI object (with an Image as hit area) and set screenSpace = false to have it
/// take part in the UI's hit order instead.
class InputArea final : public Component, public PointerTarget {
 public:
  std::function<void(const PointerEvent&)> onPointerDown;
  std::function<void(const PointerEvent&)> onDrag;
  std::function<void(const PointerEvent&)> onPointerUp;
  std::function<void(const PointerEvent&)> onClick;
  /// Screen pixels; an empty rect means the whole screen.
  Rect screenRect{};
  bool screenSpace = true;
  /// Higher wins when screen areas overlap; then the one enabled last.
  int priority = 0;

  /// Topmost enabled screen area containing the point, or null.
  static InputArea* TopmostAt(Vector2 screen);

  unsigned pointerEvents() const override { return Down | Drag | Up | Click; }
  bool immediateDrag() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void OnPointerClick(const PointerEvent& e) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static std::vector<InputArea*>& all();
};

}  // namespace engine
