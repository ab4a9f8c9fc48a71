/*
 * Keeps the pressed flag and paints the matching look. The look is reapplied every LateUpdate, so
 * a change to `interactable` or to a canvas group shows without any notification.
 */
#include "engine/ui/Selectable.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable && CanvasGroup::InteractableAt(this);
}

void Selectable::Start() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  ApplyLook();
}

void Selectable::OnPointerDown(const PointerEvent&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  ApplyLook();
}

void Selectable::OnPointerUp(const PointerEvent&) {
  pressed_ = false;
  ApplyLook();
}

void Selectable::OnDisable() {
  pressed_ = false;
  ApplyLook();
}

void Selectable::LateUpdate() {
  ApplyLook();
}

void Selectable::ApplyLook() {
  bool on = IsInteractable();
  // Losing interactability mid-press drops the press, so it does not come back when interaction
  // returns.
  if (!on) pressed_ = false;
  Graphic* g = targetGraphic.get();
  if (g && transition == Transition::ColorTint)
    g->tint = !on ? disabledColor : pressed_ ? pressedColor : normalColor;
  // Scale mode still uses the tint to show the disabled state; the press itself shows through
  // feedbackScale below.
  if (g && transition == Transition::Scale) g->tint = on ? normalColor : disabledColor;
  if (auto* rt = GetComponent<RectTransform>())
    rt->feedbackScale = transition == Transition::Scale && pressed_ ? pressedScale : 1.f;
}

}  // namespace engine
