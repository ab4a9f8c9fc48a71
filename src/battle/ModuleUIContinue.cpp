/*
 * Runs a countdown dialog that offers to continue the game and cancels itself at zero.
 * OnCustomShow starts CountDown, which calls OnCountTimeContinueGame once a second. Both buttons
 * and the timeout leave through BeginLeave, so the first of them decides.
 */
#include "battle/ModuleUIContinue.hpp"

#include <string>

#include "battle/GameManager.hpp"
#include "engine/ui/Label.hpp"
#include "services/AnalyticsEvents.hpp"
#include "ui/UISound.hpp"

void ModuleUIContinue::OnCustomShow(const PanelData& data) {
  BattlePopupPanel::OnCustomShow(data);
  countTimeContinue = kSeconds;
  if (timeCountDownLabel) timeCountDownLabel->text = std::to_string(countTimeContinue);
  if (countdown_) StopCoroutine(countdown_);
  countdown_ = StartCoroutine(CountDown(this));
}

engine::Routine ModuleUIContinue::CountDown(ModuleUIContinue* self) {
  co_await engine::WaitForSeconds{1};
  for (;;) {
    // The tick may reach zero and hide the dialog from inside this routine; the flag keeps
    // OnHideStarted from stopping a routine that is still running.
    self->ticking_ = true;
    self->OnCountTimeContinueGame();
    self->ticking_ = false;
    if (self->leaving()) co_return;
    co_await engine::WaitForSeconds{1};
  }
}

void ModuleUIContinue::OnCountTimeContinueGame() {
  if (leaving()) return;
  // The first tick comes after one second and shows 9; the tenth shows 0 and cancels.
  countTimeContinue = std::max(0, countTimeContinue - 1);
  if (timeCountDownLabel) timeCountDownLabel->text = std::to_string(countTimeContinue);
  if (countTimeContinue == 0) OnClickCancel();
}

void ModuleUIContinue::OnHideStarted() {
  // From inside the tick the routine ends by itself, seeing the dialog leave.
  if (countdown_ && !ticking_) StopCoroutine(countdown_);
  countdown_ = 0;
}

void ModuleUIContinue::OnClickContinue() {
  if (!BeginLeave()) return;
  PlayClickSound();
  HideThen([] {
    AnalyticsEvents::ContinueGame("See_Video");
    // The controller revives at once in test mode, else asks for the continue video.
    if (GameManager* gm = GameManager::instance) gm->OnClickWatchVideoToContinueGame();
  });
}

void ModuleUIContinue::OnClickCancel() {
  if (!BeginLeave()) return;
  PlayClickSound();
  AnalyticsEvents::ContinueGame("Click_Cancel");
  HideThen([] {
    if (GameManager* gm = GameManager::instance) gm->ShowDefeatPopup();
  });
}
