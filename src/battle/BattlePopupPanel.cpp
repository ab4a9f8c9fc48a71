/*
 * Takes a dialog through show, leave and hide. Showing clears the leaving flag, leaving sets it,
 * and the hide closes the panel after the board's animation has had time to play back, then runs
 * the caller's next step.
 */
#include "battle/BattlePopupPanel.hpp"

#include "engine/core/GameObject.hpp"
#include "foundation/Extensions.hpp"
#include "ui/PanelTween.hpp"
#include "ui/PanelUGUIControl.hpp"

void BattlePopupPanel::OnCustomShow(const PanelData& data) {
  AnimatorUGUIPanel::OnCustomShow(data);
  leaving_ = false;
  if (boardAnim) boardAnim->Restart();
}

bool BattlePopupPanel::BeginLeave() {
  if (leaving_ || !_isOpen) return false;
  leaving_ = true;
  return true;
}

void BattlePopupPanel::HideThen(std::function<void()> then) {
  leaving_ = true;
  OnHideStarted();
  float wait = 0;
  if (boardAnim) {
    boardAnim->PlayBackwards();
    wait = boardAnim->Duration();
  }
  // The hide outlives this object's routines: run it on the panel control when there is one.
  engine::Ref<BattlePopupPanel> self(this);
  // The panel is touched only if `self` still tests true after the wait; `then` runs either way,
  // so the flow goes on without the dialog.
  auto finish = [self, then = std::move(then)] {
    if (self) {
      self->ClosePanelOnly();
      if (PanelUGUIControl* c = PanelUGUIControl::Current())
        if (c->currentWindow == self->windowType) c->currentWindow = MainMenuPanelType::None;
    }
    if (then) then();
  };
  if (PanelUGUIControl* c = PanelUGUIControl::Current())
    Extensions::StartDelayMethod(c, wait, finish);
  else
    Extensions::StartDelayMethod(this, wait, finish);
}
