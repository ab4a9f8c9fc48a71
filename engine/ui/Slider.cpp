/*
 * Maps a pointer's x along the slider's rect to a value, and the value back to the anchors of the
 * fill and handle. Each path ends in SetValue, which limits, stores, redraws and then notifies.
 */
#include "engine/ui/Slider.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

float Slider::normalizedValue() const {
  return maxValue == minValue ? 0.f : Mathf::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetValue(float v, bool notify) {
  // Sorted because std::clamp needs low <= high, while minValue may be the larger for a reversed
  // slider.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::SetFromScreen(Vector2 screen) {
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  Rect r = rt->screenRect();
  if (r.width <= 0) return;
  // On a rect starting at 100 and 400 wide, a press at 200 gives 0.25.
  SetNormalizedValue(Mathf::Clamp01((screen.x - r.x) / r.width));
}

void Slider::OnPointerDown(const PointerEvent& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromScreen(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
  if (IsInteractable()) SetFromScreen(e.position);
}

void Slider::Start() {
  Selectable::Start();
  // Applies the limits as they are now and places the visuals, without telling listeners.
  SetValue(value_, false);
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  if (RectTransform* f = fillRect.get()) {
    f->anchorMin = {0, f->anchorMin.y};
    f->anchorMax = {t, f->anchorMax.y};
  }
  if (RectTransform* h = handleRect.get()) {
    h->anchorMin = {t, h->anchorMin.y};
    h->anchorMax = {t, h->anchorMax.y};
  }
}

}  // namespace engine
