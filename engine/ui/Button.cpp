/*
 * Passes a pointer click on to onClick, but only while interactable.
 */
#include "engine/ui/Button.hpp"

namespace engine {

void Button::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
