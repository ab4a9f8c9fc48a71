#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "ui/MainMenuPanelType.hpp"
#include "ui/MainMenuUGUIBase.hpp"

namespace uGUI::PopUps {

/// Base of the small dialogs of the popup layer: `Container` holds what is visible.
class UguiPopUpBase : public engine::Component {
 public:
  PopupType Type = PopupType::None;
  engine::Ref<engine::GameObject> Container;

  virtual void Show(const PanelData& /*data*/) {
    if (Container) Container->SetActive(true);
  }
  virtual void HideOnAwake() {
    if (Container) Container->SetActive(false);
  }
  virtual void Hide() {
    if (Container) Container->SetActive(false);
  }
  /// Whether it shows now.
  virtual bool IsShowing() const { return Container && Container->activeSelf(); }
};

}  // namespace uGUI::PopUps
