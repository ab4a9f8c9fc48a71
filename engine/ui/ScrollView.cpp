/*
 * Scrolls by moving the content's anchoredPosition and then correcting it against the viewport.
 * Drags, the wheel and the glide all go through ScrollBy, which clamps and reports a change. Drags
 * also build up velocity_, which LateUpdate spends once the pointer lets go.
 */
#include "engine/ui/ScrollView.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

float ScrollView::scale() const {
  Canvas* c = GetComponentInParent<Canvas>();
  return c ? c->scaleFactor() : 1.f;
}

// With a viewport at y 0, 500 high, and content 1200 high, the content's bottom may lie from -700
// (top showing) to 0 (bottom showing). Content that fits is pinned to the left or the top.
void ScrollView::Clamp() {
  RectTransform* c = content.get();
  auto* vp = GetComponent<RectTransform>();
  if (!c || !vp) return;
  Rect v = vp->canvasRect(), r = c->canvasRect();
  Vector2 fix{};
  if (r.width <= v.width)
    fix.x = v.x - r.x;
  else
    fix.x = std::clamp(r.x, v.x + v.width - r.width, v.x) - r.x;
  // Short content sits at the top.
  if (r.height <= v.height)
    fix.y = (v.y + v.height) - (r.y + r.height);
  else
    fix.y = std::clamp(r.y, v.y + v.height - r.height, v.y) - r.y;
  if (fix.x != 0 || fix.y != 0) {
    c->anchoredPosition += fix;
    // Hitting an edge ends the glide on that axis; a tiny correction does not.
    if (std::fabs(fix.x) > 0.01f) velocity_.x = 0;
    if (std::fabs(fix.y) > 0.01f) velocity_.y = 0;
  }
}

void ScrollView::ScrollBy(Vector2 d) {
  RectTransform* c = content.get();
  if (!c) return;
  if (!horizontal) d.x = 0;
  if (!vertical) d.y = 0;
  Vector2 before = c->anchoredPosition;
  c->anchoredPosition += d;
  Clamp();
  // Compared after clamping, so pushing against an edge raises no event.
  if (!(c->anchoredPosition == before)) onValueChanged.Invoke(normalizedPosition());
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
  dragging_ = true;
  velocity_ = {};
}

void ScrollView::OnDrag(const PointerEvent& e) {
  float k = scale();
  // Pixels become canvas units, and y flips because screen y runs down while canvas y runs up.
  Vector2 d{e.delta.x / k, -e.delta.y / k};
  ScrollBy(d);
  // The floor keeps a zero-length frame from dividing by zero.
  float dt = std::max(Time::unscaledDeltaTime, 1e-3f);
  Vector2 v = d / dt;
  // Averaging halves the effect of one odd frame: from rest, a steady 1000 gives 500, then 750.
  velocity_ = Vector2::Lerp(velocity_, v, 0.5f);
  lastDrag_ = d;
}

void ScrollView::OnEndDrag(const PointerEvent&) {
  dragging_ = false;
  if (!inertia) velocity_ = {};
}

void ScrollView::OnScroll(const PointerEvent& e) {
  // Wheel up shows what is above: the content moves down.
  ScrollBy({e.scroll.x * scrollSensitivity, -e.scroll.y * scrollSensitivity});
}

void ScrollView::LateUpdate() {
  if (dragging_ || !inertia) return;
  float dt = Time::unscaledDeltaTime;
  if (velocity_.magnitude() < 5) {
    velocity_ = {};
    return;
  }
  ScrollBy(velocity_ * dt);
  // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a speed of 1000
  // is about 135 after one second.
  velocity_ *= std::pow(decelerationRate, dt);
}

Vector2 ScrollView::normalizedPosition() const {
  RectTransform* c = content.get();
  auto* vp = GetComponent<RectTransform>();
  if (!c || !vp) return {0, 1};
  Rect v = vp->canvasRect(), r = c->canvasRect();
  float nx = r.width > v.width ? (v.x - r.x) / (r.width - v.width) : 0.f;
  float ny = r.height > v.height ? (v.y - r.y) / (r.height - v.height) : 1.f;
  return {Mathf::Clamp01(nx), Mathf::Clamp01(ny)};
}

// Unlike ScrollBy, this does not invoke onValueChanged. Axes on which the content fits are left to
// Clamp.
void ScrollView::SetNormalizedPosition(Vector2 p) {
  RectTransform* c = content.get();
  auto* vp = GetComponent<RectTransform>();
  if (!c || !vp) return;
  Rect v = vp->canvasRect(), r = c->canvasRect();
  Vector2 d{};
  if (r.width > v.width) d.x = (v.x - Mathf::Clamp01(p.x) * (r.width - v.width)) - r.x;
  if (r.height > v.height) d.y = (v.y - Mathf::Clamp01(p.y) * (r.height - v.height)) - r.y;
  c->anchoredPosition += d;
  Clamp();
}

}  // namespace engine
