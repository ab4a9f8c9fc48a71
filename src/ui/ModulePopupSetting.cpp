/*
 * Shows the sound, vibration and language settings and, when opened during a battle, stops game
 * time. Closing takes two steps: Hide starts the board's way out, and HideAfterBoard then runs any
 * pending action, hides the popup and restarts time. Going back to the main menu uses that pending
 * slot, so its event is posted only after the animation.
 */
#include "ui/ModulePopupSetting.hpp"

#include "battle/GameManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "engine/ui/Slider.hpp"
#include "foundation/EventDispatcherExtension.hpp"
#include "services/AnalyticsEvents.hpp"
#include "services/SoundManager.hpp"
#include "ui/PanelTween.hpp"
#include "ui/PopupManager.hpp"
#include "ui/UISound.hpp"

void ModulePopupSetting::Start() {
  ShowLevels();
}

void ModulePopupSetting::ShowLevels() {
  SoundManager* sound = SoundManager::Instance();
  if (!sound) return;
  if (musicSlider) musicSlider->SetValue(sound->GetValueSliderBGM(), false);
  if (soundSlider) soundSlider->SetValue(sound->GetValueSliderSE(), false);
}

void ModulePopupSetting::Show(const PanelData& data) {
  // A hide left over from the last opening would close the popup again and restart time in the
  // middle of the pause.
  if (hiding_) StopCoroutine(hiding_);
  hiding_ = 0;
  // The stopped hide's action goes with it, so an abandoned return to the menu is not carried out
  // at the next close.
  pending_ = nullptr;
  UguiPopUpBase::Show(data);
  if (boardAnim) boardAnim->Restart();
  const bool inBattle = GameManager::is_gameStart;
  paused_ = inBattle;
  if (inBattle) engine::Time::timeScale = 0;
  if (homeBtn) homeBtn->SetActive(inBattle);
  if (languageBtn) languageBtn->SetActive(!inBattle);
  // The button stays hidden once ModulePopupRateGame::OnClickRate has stored 1.
  if (rateUsBtn) rateUsBtn->SetActive(engine::PlayerPrefs::GetInt(kPrefClickRate, 0) == 0);
  if (imgTick) imgTick->SetActive(SoundManager::IsVibrateOn());
  ShowLevels();
}

void ModulePopupSetting::Hide() {
  // A second call during the animation keeps the running routine and its pending action.
  if (hiding_) return;
  if (boardAnim) boardAnim->PlayBackwards();
  hiding_ = StartCoroutine(HideAfterBoard());
}

engine::Routine ModulePopupSetting::HideAfterBoard() {
  // Real time, since a battle's pause holds the time scale at 0.
  co_await engine::WaitForSecondsRealtime{boardAnim ? boardAnim->Duration() : 0};
  hiding_ = 0;
  // Taken out of the member before the call, so it runs once and the callback may store another.
  auto pending = std::move(pending_);
  pending_ = nullptr;
  if (pending) pending();
  UguiPopUpBase::Hide();
  paused_ = false;
  engine::Time::timeScale = 1;
}

void ModulePopupSetting::sliderMusicDrag(float value) {
  if (SoundManager* sound = SoundManager::Instance()) sound->SetSoundBGMUI(value);
}

void ModulePopupSetting::sliderSoundDrag(float value) {
  if (SoundManager* sound = SoundManager::Instance()) sound->SetSoundSEUI(value);
}

void ModulePopupSetting::btn_vibrate() {
  PlayClickSound();
  bool on = !SoundManager::IsVibrateOn();
  SoundManager::SetVibrateOn(on);
  AnalyticsEvents::SettingVibrate(on);
  if (imgTick) imgTick->SetActive(on);
}

void ModulePopupSetting::OnClickRateUs() {
  AnalyticsEvents::SettingButton("Rate_Us");
  PlayClickSound();
  if (PopupManager* popups = PopupManager::Instance()) popups->ShowPopup(PopupType::RateGame);
}

void ModulePopupSetting::OnClickSelectLanguage() {
  AnalyticsEvents::SettingButton("Select_Language");
  PlayClickSound();
  if (PopupManager* popups = PopupManager::Instance()) popups->ShowPopup(PopupType::SelectLanguage);
}

void ModulePopupSetting::OnClickBackToMain() {
  AnalyticsEvents::SettingButton("Back_To_Main");
  PlayClickSound();
  engine::Ref<ModulePopupSetting> self(this);
  // Must be stored before OnClickClose, which starts the hide that runs it.
  pending_ = [self] {
    if (self) PostEvent(self.get(), EventID::BackToMain);
  };
  OnClickClose();
}

void ModulePopupSetting::OnClickClose() {
  // The manager is used only when it holds this very popup under Type; otherwise the popup hides
  // itself.
  if (PopupManager* popups = PopupManager::Instance(); popups && popups->GetPopup(Type) == this)
    popups->HidePopup(Type);
  else
    Hide();
}
