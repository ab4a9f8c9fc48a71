/*
 * Looks up the rect and canvas on each call instead of storing them, so reparenting leaves nothing
 * stale.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

void Graphic::Awake() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const {
  return GetComponent<RectTransform>();
}
Canvas* Graphic::canvas() const {
  return GetComponentInParent<Canvas>();
}

Rect Graphic::screenRect() const {
  RectTransform* rt = rectTransform();
  return rt ? rt->screenRect() : Rect{};
}

// Tests the whole rectangle, so transparent parts count as hits unless a subclass overrides this.
bool Graphic::HitTest(Vector2 screen) const {
  return screenRect().Contains(screen);
}

}  // namespace engine
