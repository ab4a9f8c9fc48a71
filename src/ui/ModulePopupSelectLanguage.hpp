#pragma once
// The language popup of the popup layer: one toggle per language and a confirm button.
// What it does is LanguagePopupLogic's; this popup connects the toggles and plays its card.
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "services/LanguagePopupLogic.hpp"
#include "ui/UguiPopUpBase.hpp"

namespace engine {
class Toggle;
}
class PanelTween;

class ModulePopupSelectLanguage : public uGUI::PopUps::UguiPopUpBase {
 public:
  engine::Ref<PanelTween> boardAnim;
  /// The language slots, in the order of logic.slots.
  std::vector<engine::Ref<engine::Toggle>> slots;
  LanguagePopupLogic logic;

  void Awake() override;
  void Show(const PanelData& data) override;
  void Hide() override;
  void OnClickConfirm();

 private:
  engine::Routine CloseAfterBoard();
  // The game waits while the player chooses (it may be the very first thing they see).
  float pausedScale_ = -1;
};
