#pragma once
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "services/LanguagePopupLogic.hpp"
#include "ui/UguiPopUpBase.hpp"

class DataIndex;
class PanelTween;

/// The language popup: one slot per language in a selection group; confirming switches the
/// game's language when it differs.
class ModulePopupSelectLanguage : public uGUI::PopUps::UguiPopUpBase {
 public:
  engine::Ref<PanelTween> boardAnim;
  engine::Ref<DataIndex> changeLanguageDataIndex;
  LanguagePopupLogic logic;

  void Start() override;
  void OnDestroy() override;
  void Show(const PanelData& data) override;
  void Hide() override;
  void OnClickConfirm();

 private:
  /// Puts the group on the slot of the current language.
  void SelectCurrent();
  void OnChangeIndex();
  engine::Routine HideAfterBoard();
  engine::RoutineId hiding_ = 0;
  int listener_ = 0;
  bool selecting_ = false;
};
