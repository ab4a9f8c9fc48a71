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
  engine::Ref<ModulePopupRateGame> self(this);
  popups->OpenNotification(Localize::GetLocalizedStringOrKey("close_rate_game"), [self] {
    if (self) self->Close();
  });
}

void ModulePopupRateGame::OnClickRate() {
  PlayClickSound();
  StoreLinks::RequestStoreLink();
  engine::PlayerPrefs::SetInt(ModulePopupSetting::kPrefClickRate, 1);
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
  co_await engine::WaitForSecondsRealtime{boardAnim ? boardAnim->Duration() : 0};
  closing_ = 0;
  UguiPopUpBase::Hide();
}
