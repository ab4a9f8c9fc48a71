#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"

/// A popup of the battle scene with an optional backdrop `fade` shown with it.
class PopupBase : public engine::Component {
 public:
  engine::Ref<engine::GameObject> fade;

  void OnEnable() override {
    if (fade) fade->SetActive(true);
  }
  /// Hides the popup and plays the click.
  virtual void onClose();
};
