#pragma once
#include "engine/core/Object.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UIEvent.hpp"

namespace engine {

/// A horizontal value between minValue and maxValue, set by pressing or dragging along
/// the slider's rect. The fill rect grows with the value and the handle rides its end.
class Slider final : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  UIEvent<float> onValueChanged;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;

  float value() const { return value_; }
  void SetValue(float v, bool notify = true);
  float normalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(Mathf::LerpUnclamped(minValue, maxValue, t)); }

  unsigned pointerEvents() const override { return Down | Up | Drag | Click; }
  bool immediateDrag() const override { return true; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void Start() override;

 private:
  void SetFromScreen(Vector2 screen);
  void UpdateVisuals();
  float value_ = 0;
};

}  // namespace engine
