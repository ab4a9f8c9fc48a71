/*
 * Plays the rating popup in and out and records that the player chose to rate. The back key goes
 * through Hide, which puts up a notice whose answers lead to Close; the two buttons reach Close
 * directly. Close plays the board backwards and leaves the real hiding to a routine, whose id in
 * closing_ marks the popup as on its way out.
 */
#include "ui/ModulePopupRateGame.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "services/Localize.hpp"
#include "services/StoreLinks.hpp"
#include "ui/ModulePopupSetting.hpp"
#include "ui/PanelTween.hpp"
#include "ui/PopupManager.hpp"
#include "ui/UISound.hpp"

void ModulePopupRateGame::Show(const PanelData& data) {
  // A close still waiting for its board would hide the popup just reopened. The zero id lets Close
  // work again.
  if (closing_) StopCoroutine(closing_);
  closing_ = 0;
  UguiPopUpBase::Show(data);
  transform()->SetAsLastSibling();
  if (boardAnim) boardAnim->Restart();
}

void ModulePopupRateGame::Hide() {
  PopupManager* popups = PopupManager::Instance();
  if (!popups) {
    Close();
    return;
  }
  // The manager marks no popup open once this returns; the notice, asked for a frame
  // later, is then the one the back key closes.
  StartCoroutine(ThankThenClose());
}

engine::Routine ModulePopupRateGame::ThankThenClose() {
  co_await engine::NextFrame{};
  PopupManager* popups = PopupManager::Instance();
  if (!popups) co_return;
  engine::Ref<ModulePopupRateGame> self(this);
  // The popup may be gone by the time the notice is answered, so the reference is tested before
  // use.
  auto close = [self] {
    if (self) self->Close();
  };
  // OK and the back key alike close the popup under the notice.
  popups->OpenNotification(Localize::GetLocalizedStringOrKey("close_rate_game"), close, false,
                           close);
}

void ModulePopupRateGame::OnClickRate() {
  PlayClickSound();
  StoreLinks::RequestStoreLink();
  engine::PlayerPrefs::SetInt(ModulePopupSetting::kPrefClickRate, 1);
  // Cleared only while it still names this popup, so another popup that became current keeps its
  // place.
  if (PopupManager* popups = PopupManager::Instance();
      popups && popups->currentPopup == PopupType::RateGame)
    popups->currentPopup = PopupType::None;
  Close();
}

void ModulePopupRateGame::OnClickLater() {
  if (PopupManager* popups = PopupManager::Instance();
      popups && popups->currentPopup == PopupType::RateGame)
    popups->currentPopup = PopupType::None;
  Close();
}

void ModulePopupRateGame::Close() {
  if (closing_) return;
  PlayClickSound();
  if (boardAnim) boardAnim->PlayBackwards();
  closing_ = StartCoroutine(CloseAfterBoard());
}

engine::Routine ModulePopupRateGame::CloseAfterBoard() {
  // Real time, because the settings popup may have stopped game time underneath.
  co_await engine::WaitForSecondsRealtime{boardAnim ? boardAnim->Duration() : 0};
  closing_ = 0;
  UguiPopUpBase::Hide();
}
