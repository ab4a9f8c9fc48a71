#pragma once
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "ui/UguiPopUpBase.hpp"

class PanelTween;

/// Asks the player to rate the game on the store.
class ModulePopupRateGame : public uGUI::PopUps::UguiPopUpBase {
 public:
  engine::Ref<PanelTween> boardAnim;

  void Show(const PanelData& data) override;
  /// The back key: a thank-you notice whose OK closes the popup.
  void Hide() override;
  /// Opens this app's store page and remembers that the player rated.
  void OnClickRate();
  /// The "later" button: closes without asking.
  void OnClickLater();
  void Close();
  bool closing() const { return closing_ != 0; }

 private:
  engine::Routine CloseAfterBoard();
  engine::Routine ThankThenClose();
  engine::RoutineId closing_ = 0;
};
