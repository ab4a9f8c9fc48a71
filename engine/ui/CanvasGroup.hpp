#pragma once
#include "engine/core/Component.hpp"

namespace engine {

/// Fades a UI subtree and can switch off its hits and its widgets at once (panel fades).
class CanvasGroup final : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  /// False when this object or a parent has a group that is not interactable.
  static bool InteractableAt(const Component* c);
};

}  // namespace engine
