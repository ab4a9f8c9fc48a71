/*
 * Connects the language toggles to the popup's logic and stops game time while the popup is shown.
 * Show saves the time scale and Hide puts it back; confirming applies the choice at once, then
 * plays the board out before hiding.
 */
#include "ui/ModulePopupSelectLanguage.hpp"

#include "engine/core/Time.hpp"
#include "engine/ui/Toggle.hpp"
#include "services/Analytics.hpp"
#include "ui/PanelTween.hpp"
#include "ui/PopupManager.hpp"

void ModulePopupSelectLanguage::Awake() {
  Type = PopupType::SelectLanguage;
  logic.analytics = [](const std::string& e, const std::string& p, const std::string& v) {
    Analytics::LogEvent(e, p, v);
  };
  for (size_t i = 0; i < slots.size(); ++i)
    if (engine::Toggle* t = slots[i].get())
      t->onValueChanged.AddListener([this, i](bool on) {
        // A toggle going off is ignored, so only the newly chosen slot reaches the logic.
        if (on) logic.OnSelectionChanged(static_cast<int>(i));
      });
}

void ModulePopupSelectLanguage::Show(const PanelData& data) {
  UguiPopUpBase::Show(data);
  // Negative means no scale is saved. A second Show before Hide must not save the 0 set here, or
  // Hide would leave the game frozen.
  if (pausedScale_ < 0) {
    pausedScale_ = engine::Time::timeScale;
    engine::Time::timeScale = 0;
  }
  if (boardAnim) boardAnim->Restart();
  // The slot of the language in use starts switched on.
  size_t on = static_cast<size_t>(logic.Start());
  // A negative index turns into a huge size_t and fails the same bound check.
  if (on < slots.size() && slots[on]) slots[on]->SetIsOn(true, false);
}

void ModulePopupSelectLanguage::Hide() {
  UguiPopUpBase::Hide();
  if (pausedScale_ >= 0) engine::Time::timeScale = pausedScale_;
  pausedScale_ = -1;
}

void ModulePopupSelectLanguage::OnClickConfirm() {
  logic.OnClickConfirm();
  StopAllCoroutines();
  StartCoroutine(CloseAfterBoard());
}

engine::Routine ModulePopupSelectLanguage::CloseAfterBoard() {
  float wait = 0;
  if (boardAnim) {
    boardAnim->PlayBackwards();
    wait = boardAnim->Duration();
  }
  // Game time stands at 0 here, so a scaled wait would not end.
  co_await engine::WaitForSecondsRealtime{wait};
  if (PopupManager* m = PopupManager::Instance())
    m->HidePopup(PopupType::SelectLanguage);
  else
    Hide();
}
