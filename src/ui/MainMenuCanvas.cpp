/*
 * Directs the main menu and its handover to and from battle. StartToGame hides the home group,
 * swaps the layout, moves the camera and then starts the game; BackToMain undoes this behind a
 * fade. Start also fills MenuCanvasLink with callbacks through which panels reach the tab bar and
 * top bar. inBattle_ is shared by these paths: it blocks a second start, turns the back key into a
 * pause and keeps delayed calls from showing the home group during a battle. Delayed work holds a
 * Ref to the canvas and checks it before use.
 */
#include "ui/MainMenuCanvas.hpp"

#include "battle/AnimEvent.hpp"
#include "battle/BattleContext.hpp"
#include "battle/BattleScreens.hpp"
#include "battle/CameraMove.hpp"
#include "battle/GameManager.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/Input.hpp"
#include "foundation/EventDispatcherExtension.hpp"
#include "profile/GameNewManager.hpp"
#include "services/AnalyticsEvents.hpp"
#include "services/Localize.hpp"
#include "services/SoundManager.hpp"
#include "ui/AnimatorUGUIPanel.hpp"
#include "ui/MainGroupAnimControl.hpp"
#include "ui/MenuCanvasLink.hpp"
#include "ui/PanelTween.hpp"
#include "ui/PanelUGUIControl.hpp"
#include "ui/PopupManager.hpp"
#include "ui/StartGroupControl.hpp"
#include "ui/TopBarControl.hpp"
#include "ui/UISound.hpp"

void MainMenuCanvas::Awake() {
  // A second canvas removes itself before it registers any listener; the first one stays in
  // charge.
  if (Instance && Instance != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
  RegisterListener(this, EventID::UpdateAchievementProcess,
                   [this](engine::Component*, const std::any&) { RefreshAchievementBadge(); });
}

void MainMenuCanvas::OnDestroy() {
  // A duplicate on its way out must not clear the links and listener that belong to the live
  // instance.
  if (Instance != this) return;
  Instance = nullptr;
  RemoveListener(this, EventID::UpdateAchievementProcess);
  MenuCanvasLink::Clear();
}

void MainMenuCanvas::Start() {
  engine::Ref<MainMenuCanvas> self(this);
  // A panel that belongs under the tab bar is moved there first; then the bar is switched to its
  // tab, which matters when the panel was opened by something other than the bar.
  MenuCanvasLink::moveToTabGroup = [self](AnimatorUGUIPanel& panel) {
    if (!self) return;
    if (self->tabScreens && panel.transform()->parent() != self->tabScreens.get())
      panel.transform()->SetParent(self->tabScreens.get(), false);
    if (self->mainGroupAnimControl)
      self->mainGroupAnimControl->FollowOpenedScreen(panel.windowType);
  };
  MenuCanvasLink::hideTopBar = [self] {
    if (self) self->HideTopBar();
  };
  MenuCanvasLink::callTopBarAfterFade = [self] {
    if (self) self->CallTopBarAfterFade();
  };
  MenuCanvasLink::callMainElementAndTopBarAfterFadeAnim = [self] {
    if (self) self->CallMainElementAndTopBarAfterFadeAnim();
  };
  if (topBar) topBar->Restart();
  // The first-launch language question is the game scene's (AskLanguageOnFirstLaunch).
  if (auto& music = BattleContext::Get().playMusic) music(0);
  // Without a canReceiveDailyGift callback the badge stays hidden.
  if (notiDailyGift) notiDailyGift->SetActive(canReceiveDailyGift && canReceiveDailyGift());
  CallAllElementAnim();
  RefreshAchievementBadge();
  GameNewManager* profile = GameNewManager::Instance();
  if (testingBtn) testingBtn->SetActive(profile && profile->isTest);
}

void MainMenuCanvas::Update() {
  if (engine::Input::BackPressed()) OnClickEscapeButton();
}

bool MainMenuCanvas::IsCanRewardDaAchievement() const {
  // The flag alone is enough; the callback is asked only when the flag is not set.
  if (_isCanRewardDaAchievement) return true;
  return canClaimAchievement && canClaimAchievement();
}

void MainMenuCanvas::RefreshAchievementBadge() {
  if (notiAchievement) notiAchievement->SetActive(IsCanRewardDaAchievement());
}

// One press does one thing, in this order: close open popups, hide the settings, pause a battle
// that has no window over it, or step the panels back.
void MainMenuCanvas::OnClickEscapeButton() {
  PopupManager* popups = PopupManager::Instance();
  if (popups && popups->IsAnyPopupOpen()) {
    popups->CloseAllPopups();
    return;
  }
  // A popup opened over the settings hands the back key to nobody when it closes: the
  // settings still showing close first.
  if (auto* settings = popups ? popups->GetPopup(PopupType::Setting) : nullptr;
      settings && settings->IsShowing()) {
    popups->HidePopup(PopupType::Setting);
    return;
  }
  PanelUGUIControl* control = panelControl.get();
  // With a panel open during a battle, the press goes on to BackGlobalWindow and closes that
  // first.
  if (inBattle_ && (!control || control->currentWindow == MainMenuPanelType::None)) {
    // Mid-battle the back key is a pause, not a way out of the game.
    if (popups) popups->ShowPopup(PopupType::Setting);
    return;
  }
  if (control) control->BackGlobalWindow();
}

// The callback is taken by value so that it lives in the coroutine's frame through the wait; a
// reference could dangle.
engine::Routine MainMenuCanvas::AfterRealtime(float seconds, engine::SmallFunction<void()> then) {
  co_await engine::WaitForSecondsRealtime{seconds};
  if (then) then();
}

void MainMenuCanvas::CallAllElementAnim() {
  engine::Ref<MainMenuCanvas> self(this);
  // The conditions are tested after the 0.2 seconds, not when the call is made, so a battle
  // started or a tab chosen in between still counts.
  StartCoroutine(AfterRealtime(0.2f, [self] {
    // A battle keeps the field to itself: the home group waits for BackToMain.
    if (!self || self->inBattle_) return;
    // Nor while a tab's screen is up: choosing home brings the group back.
    if (self->mainGroupAnimControl &&
        self->mainGroupAnimControl->currentTab() != MainGroupAnimControl::kHomeTab)
      return;
    if (self->tabBar) self->tabBar->SetActive(true);
    if (self->notiDailyGift)
      self->notiDailyGift->SetActive(canReceiveDailyGift && canReceiveDailyGift());
    if (self->startGroupControl) self->startGroupControl->Show();
  }));
}

void MainMenuCanvas::HideTopBar() {
  if (topBar) topBar->PlayBackwards();
}

void MainMenuCanvas::CallTopBar() {
  if (topBarFull) topBarFull->transform()->SetAsLastSibling();
  if (topBar) topBar->Restart();
}

void MainMenuCanvas::CallTopBarAfterFade(engine::SmallFunction<void()> callback) {
  if (fadeTransition) fadeTransition->ShowFade(nullptr);
  // The top bar follows a fixed delay rather than the end of the fade, so it returns and the
  // callback runs even when there is no fadeTransition.
  StartCoroutine(TopBarAfter(kTopBarAfterFade, std::move(callback)));
}

engine::Routine MainMenuCanvas::TopBarAfter(float seconds, engine::SmallFunction<void()> then) {
  co_await engine::WaitForSecondsRealtime{seconds};
  // The bar's return starts before the callback, so a layout change made there lands on a bar
  // already on its way in.
  CallTopBar();
  if (then) then();
}

void MainMenuCanvas::CallMainElementAndTopBarAfterFadeAnim() {
  CallAllElementAnim();
  CallTopBarAfterFade();
}

void MainMenuCanvas::StartToGame() {
  if (inBattle_) return;  // a second press while the menu leaves
  // Set before anything is hidden, so the delayed call in CallAllElementAnim already sees the
  // battle and leaves the home group down.
  inBattle_ = true;
  GameNewManager* profile = GameNewManager::Instance();
  AnalyticsEvents::StartGame(profile ? profile->GetCurrentMap() : 0,
                             profile ? profile->GetCurrentMission() : 0);
  HideTopBar();
  if (SoundManager* sound = SoundManager::Instance()) {
    sound->StopAudioBGM();
    sound->PlayAudioSE(TypeSoundSE::StartGame);
  }
  // Runs ahead of the platform spawn and the welcome, so whatever it sets up is in place for both.
  if (prepareBattle) prepareBattle();
  if (GameManager* gm = GameManager::instance) gm->SpawnAllPlatforms();
  engine::Ref<MainMenuCanvas> self(this);
  // Everything that should wait until the home group has made way. It is handed to Hide as a
  // callback, or run directly when there is no group.
  auto intoBattle = [self] {
    if (!self) return;
    if (self->tabBar) self->tabBar->SetActive(false);
    if (self->topBarControl) self->topBarControl->SetBattleLayout(true);
    self->CallTopBarAfterFade();
    // The camera zoom starts here, while the HUD and the welcome wait a further kBattleAfterCamera
    // seconds; the game itself starts from the callback given to wellcomeGame.
    if (auto& zoom = BattleContext::Get().zoomCamera)
      zoom(CameraMove::ORTHO_SIZE_DEFAULT, CameraMove::OrthoSizeCalculated, 1);
    self->StartCoroutine(self->AfterRealtime(kBattleAfterCamera, [] {
      if (BattleScreens::showHud) BattleScreens::showHud();
      if (GameManager* gm = GameManager::instance)
        gm->wellcomeGame([gm] { gm->onStartGame(); }, true);
    }));
  };
  if (startGroupControl)
    startGroupControl->Hide(intoBattle);
  else
    intoBattle();
}

void MainMenuCanvas::BackToMain() {
  // Cleared first, so that a delayed CallAllElementAnim may show the home group again.
  inBattle_ = false;
  if (BattleScreens::hideHud) BattleScreens::hideHud();
  RefreshAchievementBadge();
  // When another tab was chosen, this runs OnChangeIndex at once and closes that tab's screen.
  // When home is already chosen it changes nothing, and the callback below brings the group back.
  if (mainGroupAnimControl) mainGroupAnimControl->SelectTab(MainGroupAnimControl::kHomeTab);
  engine::Ref<MainMenuCanvas> self(this);
  // The layout, music and tab bar change after the delay, not at once, so the fade has begun
  // before they switch.
  CallTopBarAfterFade([self] {
    if (!self) return;
    if (self->topBarControl) self->topBarControl->SetBattleLayout(false);
    if (auto& music = BattleContext::Get().playMusic) music(0);
    if (self->tabBar) self->tabBar->SetActive(true);
    // A tab chosen on the way (the result screen's upgrade) keeps its screen; home
    // brings the group back later.
    if (self->mainGroupAnimControl &&
        self->mainGroupAnimControl->currentTab() != MainGroupAnimControl::kHomeTab)
      return;
    if (self->startGroupControl) self->startGroupControl->Show();
  });
}

// Shared path of the home buttons. The press is reported and heard even if the screen cannot be
// opened.
void MainMenuCanvas::OpenHomeScreen(MainMenuPanelType type, const char* analyticsName,
                                    bool closeParent) {
  AnalyticsEvents::MenuButton(analyticsName);
  PlayClickSound();
  PanelUGUIControl* control = panelControl.get();
  // Checked before Hide, so an unavailable screen shows only a toast and leaves the home group
  // standing.
  if (!MainGroupAnimControl::PanelAvailable(control, type)) {
    engine::Debug::Log(ToString(type) + " is not built yet");
    if (PopupManager* popups = PopupManager::Instance())
      popups->OpenToast(Localize::GetLocalizedStringOrKey("coming_soon"), 2);
    return;
  }
  // The control is held by a Ref because Hide receives the opening as a callback, and the control
  // may be gone when it runs.
  engine::Ref<PanelUGUIControl> c(control);
  auto open = [c, type, closeParent] {
    if (!c) return;
    if (closeParent)
      c->OpenPopupAndCloseParent(type, nullptr);
    else
      c->OpenPopupOnly(type);
  };
  if (startGroupControl)
    startGroupControl->Hide(open);
  else
    open();
}

void MainMenuCanvas::OnClickSpin() {
  OpenHomeScreen(MainMenuPanelType::SpinScreen, "Spin", true);
}

void MainMenuCanvas::OnClickDailyReward() {
  OpenHomeScreen(MainMenuPanelType::DailyGiftScreen, "Daily_Reward", true);
}

void MainMenuCanvas::OnClickAchievement() {
  // Passes false, so this opens through OpenPopupOnly, unlike the spin and daily gift screens,
  // which close their parent.
  OpenHomeScreen(MainMenuPanelType::AchievementScreen, "Achievement", false);
}

void MainMenuCanvas::OnClickTesting() {
  PlayClickSound();
  // Opens directly over the home group, without hiding it or reporting the press.
  if (panelControl) panelControl->OpenPopupOnly(MainMenuPanelType::TestingPopup);
}
