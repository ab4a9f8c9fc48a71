#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/input/PointerTarget.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

/// Base of the pressable widgets: `interactable`, and the pressed / disabled look on a
/// target graphic by colour tint or by scale.
class Selectable : public Component, public PointerTarget {
 public:
  enum class Transition { None, ColorTint, Scale };
  bool interactable = true;
  Transition transition = Transition::ColorTint;
  Color normalColor = Color::white();
  Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1);
  Color disabledColor = Color(0.6f, 0.6f, 0.6f, 0.6f);
  float pressedScale = 0.94f;
  /// Gets the tint; the Graphic on the same object unless set.
  Ref<Graphic> targetGraphic;

  /// Interactable, and no parent canvas group switched interaction off.
  bool IsInteractable() const;
  bool pressed() const { return pressed_; }

  unsigned pointerEvents() const override { return Down | Up | Click; }
  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;

 protected:
  void ApplyLook();
  bool pressed_ = false;
};

}  // namespace engine
