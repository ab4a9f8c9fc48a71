/*
 * Keeps a shared list of enabled areas in the order they were enabled, picks the topmost one under
 * a point, and forwards pointer events to the callbacks that are set.
 */
#include "engine/input/InputArea.hpp"

#include <algorithm>

namespace engine {

std::vector<InputArea*>& InputArea::all() {
  static std::vector<InputArea*> areas;
  return areas;
}

void InputArea::OnEnable() {
  all().push_back(this);
}
void InputArea::OnDisable() {
  std::erase(all(), this);
}

InputArea* InputArea::TopmostAt(Vector2 p) {
  InputArea* best = nullptr;
  for (InputArea* a : all()) {
    if (!a->screenSpace || !a->isActiveAndEnabled()) continue;
    bool whole = a->screenRect.width <= 0 || a->screenRect.height <= 0;
    if (!whole && !a->screenRect.Contains(p)) continue;
    // Using >= lets a later entry win a tie: priorities 1, 5, 5 pick the third.
    if (!best || a->priority >= best->priority) best = a;
  }
  return best;
}

void InputArea::OnPointerDown(const PointerEvent& e) {
  if (onPointerDown) onPointerDown(e);
}
void InputArea::OnDrag(const PointerEvent& e) {
  if (onDrag) onDrag(e);
}
void InputArea::OnPointerUp(const PointerEvent& e) {
  if (onPointerUp) onPointerUp(e);
}
void InputArea::OnPointerClick(const PointerEvent& e) {
  if (onClick) onClick(e);
}

}  // namespace engine
