#pragma once
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UIEvent.hpp"

namespace engine {

/// Calls onClick when pressed and released on it while interactable.
class Button final : public Selectable {
 public:
  UIEvent<> onClick;
  void OnPointerClick(const PointerEvent& e) override;
};

}  // namespace engine
