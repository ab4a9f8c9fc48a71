/*
 * Runs the notification dialog from Init to the end of its hide. OK and Yes share one path and No
 * has its own; each starts the hide first and then runs the caller's callback. _isOpen stays true
 * throughout the hide, while hiding_ blocks further presses.
 */
#include "ui/ModuleUINotification.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "ui/PanelTween.hpp"
#include "ui/PopupManager.hpp"
#include "ui/UIText.hpp"

void ModuleUINotification::OnCustomStart() {
  if (okBtn) okBtn->onClick.AddListener([this] { ClickBtnYes(); });
}

void ModuleUINotification::Init() {
  // Stops a hide in progress, which would deactivate the reopened dialog; hiding_ is reset here
  // because that routine no longer will.
  StopAllCoroutines();
  hiding_ = false;
  _isOpen = true;
  transform()->SetAsLastSibling();
  gameObject()->SetActive(true);
  if (boardAnim) boardAnim->Restart();
  bool yesNo = typeNotice == TypeNotificationWindow::YesNo;
  if (yesNoBar) yesNoBar->SetActive(yesNo);
  if (reverseYesNoBar) reverseYesNoBar->SetActive(false);
  if (okBtn) okBtn->gameObject()->SetActive(!yesNo);
}

void ModuleUINotification::StartHide() {
  hiding_ = true;
  StartCoroutine(CrHide());
}

void ModuleUINotification::ClickBtnYes() {
  // A second press while the dialog leaves must not pay or quit twice.
  if (!_isOpen || hiding_) return;
  // Started before the callback, so an Init made inside it stops this hide and the dialog stays
  // up.
  StartHide();
  if (ClickYes) {
    auto yes = ClickYes;  // the callback may open the next notification
    yes();
  }
}

void ModuleUINotification::ClickBtnNo() {
  if (!_isOpen || hiding_) return;
  StartHide();
  if (ClickNo) {
    // Moved out and cleared, so it serves one press; ClickYes is copied and stays set.
    auto no = std::move(ClickNo);
    ClickNo = nullptr;
    no();
  }
}

void ModuleUINotification::CloseNoti() {
  if (typeNotice == TypeNotificationWindow::YesNo)
    ClickBtnNo();
  else
    ClickBtnYes();
}

engine::Routine ModuleUINotification::CrHide() {
  co_await PanelTween::Hide(boardAnim);
  // A popup that became current during the animation is left alone.
  if (PopupManager* m = PopupManager::Instance())
    if (m->currentPopup == popupType) m->currentPopup = PopupType::None;
  hiding_ = false;
  _isOpen = false;
  gameObject()->SetActive(false);
}

void ModuleUINotification::SetTitle(const std::string& title) {
  // From here on UpdateLanguage leaves the title as the caller set it.
  ownTitle_ = true;
  if (titleText) titleText->text = title;
}

void ModuleUINotification::UpdateLanguage() {
  if (!ownTitle_ && titleText) titleText->text = UIText("notification");
}
