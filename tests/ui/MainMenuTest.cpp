// The main menu as a player meets it in the game scene: the home group and its start
// button, the counters, the tab bar, the settings popup in the menu and in a battle, and
// the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "MainMenuBuilder.hpp"
#include "UITemplates.hpp"
#include "battle/Enemy.hpp"
#include "battle/GameManager.hpp"
#include "battle/Hero.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/SpriteCache.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RichLabel.hpp"
#include "engine/ui/Slider.hpp"
#include "foundation/EventDispatcher.hpp"
#include "foundation/UtilityGame.hpp"
#include "profile/GameNewManager.hpp"
#include "profile/ResourcesUtil.hpp"
#include "profile/TypeResources.hpp"
#include "services/Analytics.hpp"
#include "services/GameSceneFixture.hpp"
#include "services/Localize.hpp"
#include "services/SoundManager.hpp"
#include "ui/MainGroupAnimControl.hpp"
#include "ui/MainMenuCanvas.hpp"
#include "ui/ModulePopupRateGame.hpp"
#include "ui/ModulePopupSetting.hpp"
#include "ui/ModuleUINotification.hpp"
#include "ui/PanelTween.hpp"
#include "ui/PanelUGUIControl.hpp"
#include "ui/PopupManager.hpp"
#include "ui/StartGroupControl.hpp"
#include "ui/TopBarControl.hpp"

using namespace engine;

namespace {

// Turns fractions of a component's rectangle into a screen point for a tap; the defaults give its
// centre. For a slider from x = 100 with a width of 200, fx = 0.25 gives 150. The point is worked
// out once, so it does not follow a component that moves afterwards.
Vector2 At(Component* c, float fx = 0.5f, float fy = 0.5f) {
  Rect r = c->GetComponent<RectTransform>()->screenRect();
  return {r.x + r.width * fx, r.y + r.height * fy};
}

// SetUp clears the recorded events, so the count covers the current test and not earlier ones.
int Count(const std::string& name) {
  const auto& all = Analytics::Recorded();
  return static_cast<int>(std::count_if(all.begin(), all.end(),
                                        [&](const AnalyticsEvent& e) { return e.name == name; }));
}

// Opens the game scene on its menu and gives the tests the player's actions: taps, keys and
// waiting. The helpers that reach into the menu need OpenMenu to have run first, because they go
// through MainMenuCanvas::Instance without a null check.
class MainMenu : public GameSceneFixture {
 protected:
  int width() const override { return 540; }
  int height() const override { return 960; }
  void SetUp() override {
    GameSceneFixture::SetUp();
    SpriteCache::Clear();
    // A player who chose the language before: no question over the menu.
    PlayerPrefs::SetInt("IsSelectedLanguage", 1);
    // This is global and read when the scene opens, so it is set before LoadGameScene. TearDown
    // sets it back to Battle for the tests that follow in the same process.
    app::GamePlayOpening() = app::GameOpening::Menu;
    Analytics::SetRecording(true);
    Analytics::ClearRecorded();
  }
  void TearDown() override {
    Analytics::SetRecording(false);
    app::GamePlayOpening() = app::GameOpening::Battle;
    GameSceneFixture::TearDown();
  }
  // Runs one second of frames so that the opening animations are over before a test taps anything.
  MainMenuCanvas* OpenMenu() {
    LoadGameScene();
    Seconds(1);
    return MainMenuCanvas::Instance;
  }
  // Converts seconds to frames at 60 per second. Adding one half rounds to the nearest frame, so a
  // product that falls just under a whole number does not lose one.
  void Seconds(float s) { Frame(static_cast<int>(s * 60 + 0.5f)); }
  // Press and release fall in separate frames, so the game sees the key go down before it comes
  // up.
  void Key(KeyCode k) {
    Input::InjectKeyDown(k);
    Frame();
    Input::InjectKeyUp(k);
    Frame();
  }
  StartGroupControl* Home() { return MainMenuCanvas::Instance->startGroupControl.get(); }
  // The cast gives null if the popup under this type is of another class.
  ModulePopupSetting* Settings() {
    return dynamic_cast<ModulePopupSetting*>(
        PopupManager::Instance()->GetPopup(PopupType::Setting));
  }
  Button* Gear() {
    return MainMenuCanvas::Instance->topBarControl->settingButton->GetComponent<Button>();
  }
  // Presses start and waits until a round can be fought.
  bool StartBattle() {
    Click(At(Home()->startBtn.get()));
    // Waits at most 600 frames, or ten seconds. The start flag alone is not enough, because tests
    // read the current enemy right afterwards. On a timeout it returns false and the caller's
    // assertion reports it.
    for (int i = 0; i < 60 * 10; ++i) {
      if (GameManager::is_gameStart && GameManager::instance->currentEnemy) return true;
      Frame();
    }
    return false;
  }
};

TEST_F(MainMenu, StartBeginsTheBattleInPlaceOnceAndHomeBringsTheMenuBack) {
  MainMenuCanvas* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  StartGroupControl* home = Home();
  ASSERT_TRUE(home->gameObject()->activeInHierarchy());
  EXPECT_EQ(home->floorLevelLabel->text,
            Localize::GetLocalizedStringOrKey("tower_level") + ": <color=white>1</color>");
  EXPECT_FALSE(GameManager::is_gameStart);
  EXPECT_FALSE(GameManager::instance->currentHero) << "the menu shows the field without a hero";

  // Two quick taps: one battle.
  Vector2 start = At(home->startBtn.get());
  Click(start);
  Click(start);
  // StartBattle taps start once more, so the single StartGame event holds after three taps. The
  // second condition also accepts a battle that has started but has no enemy within the wait.
  ASSERT_TRUE(StartBattle() || GameManager::is_gameStart);
  EXPECT_EQ(Count("StartGame"), 1);
  EXPECT_TRUE(menu->inBattle());
  EXPECT_FALSE(home->gameObject()->activeInHierarchy());
  EXPECT_FALSE(menu->tabBar->activeSelf());

  // The result screen's home: the battle's way back.
  GameManager::instance->ProcessBackToHome();
  Seconds(1.5f);
  EXPECT_FALSE(menu->inBattle());
  EXPECT_TRUE(home->gameObject()->activeInHierarchy());
  // Start was blocked after the first tap; if it stayed so, the player could not begin another
  // battle.
  EXPECT_TRUE(home->startBtn->interactable);
  EXPECT_TRUE(menu->tabBar->activeSelf());
  EXPECT_TRUE(menu->topBarControl->counters->activeSelf());
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MainMenu, TheFloorLabelFollowsTheMission) {
  OpenMenu();
  // Levels count from zero and the label from one: level 10 is map 1, stage 0 and is shown as 11.
  const struct {
    int level;  // map * 10 + stage
    const char* shown;
  } cases[] = {{10, "11"}, {0, "1"}, {79, "80"}};
  for (auto c : cases) {
    GameNewManager::Instance()->SetTestLevel(c.level);
    // The level is set before the event is posted, so the label finds the new value when it
    // refreshes.
    EventDispatcher::Instance()->PostEvent(EventID::UpdateMission, nullptr);
    EXPECT_EQ(Home()->floorLevelLabel->text, Localize::GetLocalizedStringOrKey("tower_level") +
                                                 ": <color=white>" + c.shown + "</color>");
  }
}

TEST_F(MainMenu, GoldRollsToItsNewAmountAndRendersOnlyNewNumbers) {
  OpenMenu();
  TopBarControl* top = MainMenuCanvas::Instance->topBarControl.get();
  const int64_t before = ResourcesUtil::Instance()->GetResourceGold();
  ASSERT_EQ(top->shownGold(), before);
  ResourcesUtil::Instance()->AddResource(TypeResources::Resources,
                                         static_cast<int>(TypeResourcesValue::Gold), 1000, true);
  // At 0.3 s the roll of 0.75 s is still under way, so the number must lie strictly between the
  // old and the new amount.
  Seconds(0.3f);
  EXPECT_GT(top->shownGold(), before);
  EXPECT_LT(top->shownGold(), before + 1000) << "the number jumped instead of rolling";
  Seconds(0.5f);  // 0.8 s in: the roll arrives after 0.75 s
  EXPECT_EQ(top->shownGold(), before + 1000);
  EXPECT_EQ(top->goldValue->text, UtilityGame::formatMoney(before + 1000));
  // Counts how often the counters have set their text. It must stand still once the roll has
  // arrived, since rendering text on each frame would be wasted work.
  const int changes = top->textChanges();
  Seconds(1);
  EXPECT_EQ(top->textChanges(), changes) << "a counter re-rendered a number it already showed";

  // Spending rolls down from what is shown.
  ResourcesUtil::Instance()->SubResource(TypeResources::Resources,
                                         static_cast<int>(TypeResourcesValue::Gem), 5, true);
  Seconds(1);
  EXPECT_EQ(top->shownGem(), ResourcesUtil::Instance()->GetResourceGem());
}

TEST_F(MainMenu, TheSettingsSlidersStoreTheLevelsTheyShow) {
  OpenMenu();
  Click(At(Gear()));
  Seconds(0.5f);
  ModulePopupSetting* s = Settings();
  ASSERT_TRUE(s->IsShowing());
  // The popup has to take its position from the sound manager when it opens, not from a fixed
  // default.
  EXPECT_FLOAT_EQ(s->musicSlider->value(), SoundManager::Instance()->GetValueSliderBGM());
  EXPECT_FALSE(s->homeBtn->activeSelf()) << "home is a battle's way out";
  EXPECT_TRUE(s->languageBtn->activeSelf());
  // Slider positions and the levels they store: 40 times the position minus 40, so a quarter gives
  // -30. The last case ends at the very bottom, which stores -40.
  const struct {
    float at;
    float stored;  // dB
  } cases[] = {{0.25f, -30}, {1.0f, 0}, {0.0f, -40}};
  for (auto c : cases) {
    SCOPED_TRACE(c.at);
    // Tapping the slider at a fraction of its width sets it there. The tolerance of 0.6 dB equals
    // 1.5 percent of the slider's travel, which leaves room for where the tap lands on the
    // handle's track.
    Click(At(s->soundSlider.get(), c.at, 0.5f));
    EXPECT_NEAR(PlayerPrefs::GetFloat(SoundManager::kPrefSe, 99), c.stored, 0.6f);
    Click(At(s->musicSlider.get(), c.at, 0.5f));
    EXPECT_NEAR(PlayerPrefs::GetFloat(SoundManager::kPrefBgm, 99), c.stored, 0.6f);
  }
  // Vibration flips and is kept.
  ASSERT_TRUE(s->imgTick->activeSelf());
  // The tick lies two levels below the part that takes the tap, so the point comes from its
  // grandparent.
  Click(At(s->imgTick->transform()->parent()->parent()->GetComponent<RectTransform>()));
  EXPECT_EQ(PlayerPrefs::GetInt("Vibrate", 1), 0);
  EXPECT_FALSE(s->imgTick->activeSelf());
}

TEST_F(MainMenu, SettingsInABattlePauseItUntilTheyClose) {
  OpenMenu();
  ASSERT_TRUE(StartBattle());
  // Kept to show below that the enemy does not move while the popup is open.
  const float enemyY = GameManager::instance->currentEnemy->transform()->position().y;
  Key(KeyCode::Escape);  // the back key in a battle is a pause
  Seconds(0.5f);
  ModulePopupSetting* s = Settings();
  ASSERT_TRUE(s->IsShowing());
  // The pause is a time scale of zero. The popup still has to open and close in that state, so its
  // animation cannot depend on scaled time.
  EXPECT_EQ(Time::timeScale, 0);
  EXPECT_TRUE(s->homeBtn->activeSelf());
  EXPECT_FALSE(s->languageBtn->activeSelf());
  Seconds(1);
  // A full second of frames passes, and the height must be exactly the same because the battle's
  // time stands still.
  EXPECT_FLOAT_EQ(GameManager::instance->currentEnemy->transform()->position().y, enemyY);
  EXPECT_TRUE(GameManager::is_gameStart);

  Key(KeyCode::Escape);  // closes the popup, nothing else
  Seconds(0.5f);
  EXPECT_FALSE(s->IsShowing());
  // If the scale stayed at zero after closing, the battle would be frozen with no popup left to
  // release it.
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_TRUE(GameManager::is_gameStart);
  EXPECT_FALSE(PopupManager::Instance()->moduleUINoti->IsOpened()) << "asked to quit";

  // The gear, then home: back to the menu, time running.
  Click(At(Gear()));
  Seconds(0.5f);
  ASSERT_TRUE(s->IsShowing());
  // Leaving through home also has to restore the time scale, or the menu would open with time
  // stopped.
  Click(At(s->homeBtn->GetComponent<RectTransform>()));
  Seconds(2);
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_FALSE(GameManager::is_gameStart);
  EXPECT_FALSE(MainMenuCanvas::Instance->inBattle());
  EXPECT_TRUE(Home()->gameObject()->activeInHierarchy());
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(MainMenu, TheBackKeyClosesTheOpenPopupFirstThenAsksToQuit) {
  OpenMenu();
  PopupManager* popups = PopupManager::Instance();
  Click(At(Gear()));
  Seconds(0.5f);
  // The back key acts on the popup recorded here, so it must be the settings before the key is
  // pressed.
  ASSERT_EQ(popups->currentPopup, PopupType::Setting);
  Key(KeyCode::Escape);
  Seconds(0.5f);
  EXPECT_FALSE(Settings()->IsShowing());
  EXPECT_FALSE(popups->moduleUINoti->IsOpened());
  EXPECT_EQ(popups->currentPopup, PopupType::None);

  // The settings under the rate popup: each back key closes one.
  Click(At(Gear()));
  Seconds(0.5f);
  Settings()->OnClickRateUs();
  Seconds(0.5f);
  auto* rate = dynamic_cast<ModulePopupRateGame*>(popups->GetPopup(PopupType::RateGame));
  ASSERT_TRUE(rate->IsShowing());
  // Answering "later" closes the rate popup on top and leaves the settings below it open for the
  // next back key.
  rate->OnClickLater();
  Seconds(0.5f);
  EXPECT_FALSE(rate->IsShowing());
  Key(KeyCode::Escape);
  Seconds(0.5f);
  EXPECT_FALSE(Settings()->IsShowing());
  EXPECT_FALSE(popups->moduleUINoti->IsOpened());

  // Nothing open on the home screen: the game asks before it quits.
  bool quit = false;
  // Replaces the quit action with a flag, so that a wrong answer fails the test instead of ending
  // the program.
  PanelUGUIControl::quitGame = [&] { quit = true; };
  Key(KeyCode::Escape);
  Seconds(0.5f);
  EXPECT_TRUE(popups->moduleUINoti->IsOpened());
  EXPECT_EQ(popups->moduleUINoti->typeNotice, TypeNotificationWindow::YesNo);
  Key(KeyCode::Escape);  // no
  Seconds(0.5f);
  EXPECT_FALSE(quit);
  // The action refers to a local variable, so it is removed before that variable goes out of
  // scope. The checks in between do not stop the test on failure, which means this line is still
  // reached.
  PanelUGUIControl::quitGame = nullptr;
}

TEST_F(MainMenu, OnceRatedTheSettingsNoLongerOfferRating) {
  OpenMenu();
  Click(At(Gear()));
  Seconds(0.5f);
  ASSERT_TRUE(Settings()->rateUsBtn->activeSelf());
  Click(At(Settings()->rateUsBtn->GetComponent<RectTransform>()));
  Seconds(0.5f);
  auto* rate =
      dynamic_cast<ModulePopupRateGame*>(PopupManager::Instance()->GetPopup(PopupType::RateGame));
  ASSERT_TRUE(rate->IsShowing());
  // Called directly on the popup; what matters here is the stored mark and its effect on the
  // settings.
  rate->OnClickRate();
  Seconds(0.5f);
  EXPECT_EQ(PlayerPrefs::GetInt(ModulePopupSetting::kPrefClickRate, 0), 1);
  EXPECT_FALSE(rate->IsShowing());
  // The settings are closed and opened again because the rate button is checked on a fresh
  // opening.
  Settings()->OnClickClose();
  Seconds(0.5f);
  Click(At(Gear()));
  Seconds(0.5f);
  EXPECT_FALSE(Settings()->rateUsBtn->activeSelf());
}

TEST_F(MainMenu, ATabOpensItsScreenAndHomeSlidesTheGroupBack) {
  OpenMenu();
  MainGroupAnimControl* tabs = MainMenuCanvas::Instance->mainGroupAnimControl.get();
  PanelUGUIControl* control = MainMenuCanvas::Instance->panelControl.get();
  // A tab whose screen is built somewhere, or a stand-in when none is yet.
  const MainMenuPanelType type = MainMenuPanelType::UpgradeStatScreen;
  const std::string path = "UI/" + ToString(type);
  // Remembered so that a panel registered here is also removed at the end, while one that the
  // program registered itself is left alone.
  const bool standIn = Resources::Load(path) == nullptr;
  if (standIn)
    app::RegisterPanel<AnimatorUGUIPanel>(
        type, [](GameObject&, AnimatorUGUIPanel& p) { p.isMainGroupScreen = true; });
  tabs->SelectTab(MainGroupAnimControl::kStatTab);
  Seconds(0.5f);
  EXPECT_EQ(control->currentWindow, type);
  ASSERT_NE(control->GetControllerUI(type), nullptr);
  EXPECT_TRUE(control->GetControllerUI(type)->IsOpened());
  // The home group slides away to the side, so its start button must not react while another
  // screen is in front.
  EXPECT_FALSE(Home()->startBtn->interactable);
  EXPECT_NE(Home()->boardRect->anchoredPosition.x, 0) << "the home group stayed in place";

  tabs->SelectTab(MainGroupAnimControl::kHomeTab);
  Seconds(0.5f);
  EXPECT_EQ(control->currentWindow, MainMenuPanelType::None);
  EXPECT_FALSE(control->GetControllerUI(type)->IsOpened());
  // The group must return to exactly zero; a small remainder would add up over repeated tab
  // changes.
  EXPECT_EQ(Home()->boardRect->anchoredPosition.x, 0);
  EXPECT_TRUE(Home()->startBtn->interactable);
  if (standIn) Resources::Unregister(path);
}

TEST_F(MainMenu, ATabWithoutItsScreenSaysSoAndStaysHome) {
  OpenMenu();
  MainGroupAnimControl* tabs = MainMenuCanvas::Instance->mainGroupAnimControl.get();
  // Ends up as the last of the tried tabs whose panel cannot be loaded. It stays -1 when all of
  // them have one, and the test is then skipped.
  int missing = -1;
  for (int i : {0, 1, 3, 4})
    if (!Resources::Load("UI/" + ToString(MainGroupAnimControl::TabPanel(i)))) missing = i;
  if (missing < 0) GTEST_SKIP() << "every tab has its screen";
  tabs->SelectTab(missing);
  Frame(2);
  EXPECT_EQ(tabs->currentTab(), MainGroupAnimControl::kHomeTab);
  // The player gets a short message, while the selected tab, the start button and the current
  // window stay as they were.
  EXPECT_TRUE(PopupManager::Instance()->toastShowing());
  EXPECT_TRUE(Home()->startBtn->interactable);
  EXPECT_EQ(MainMenuCanvas::Instance->panelControl->currentWindow, MainMenuPanelType::None);
}

}  // namespace

namespace {

TEST_F(MainMenu, TheBackKeyOnTheSpinScreenReturnsHomeWithTheGroupAndTopBar) {
  MainMenuCanvas* menu = OpenMenu();
  // Without the screen there is nothing to go back from, so the test is skipped and not failed.
  if (!Resources::Load("UI/" + ToString(MainMenuPanelType::SpinScreen)))
    GTEST_SKIP() << "the spin screen is not built";
  menu->OnClickSpin();
  Seconds(1);
  PanelUGUIControl* control = menu->panelControl.get();
  EXPECT_EQ(control->currentWindow, MainMenuPanelType::SpinScreen);
  // On this screen the home group is hidden altogether, so the way back has to activate it again
  // as well as bring in the top bar.
  EXPECT_FALSE(Home()->gameObject()->activeInHierarchy());
  Key(KeyCode::Escape);
  Seconds(1);
  EXPECT_EQ(control->currentWindow, MainMenuPanelType::None);
  EXPECT_FALSE(control->GetControllerUI(MainMenuPanelType::SpinScreen)->IsOpened());
  EXPECT_TRUE(Home()->gameObject()->activeInHierarchy());
  // A progress of 1 means the bar has come all the way back in.
  EXPECT_FLOAT_EQ(menu->topBar->progress(), 1);
  // The key was used up by closing the screen; the same press must not also ask to quit.
  EXPECT_FALSE(PopupManager::Instance()->moduleUINoti->IsOpened());
}

}  // namespace

namespace {

TEST_F(MainMenu, TheGoldCounterOverAnOpenShopSwitchesItsTabInsteadOfReopeningIt) {
  MainMenuCanvas* menu = OpenMenu();
  if (!Resources::Load("UI/" + ToString(MainMenuPanelType::ShopScreen)))
    GTEST_SKIP() << "the shop is not built";
  // An object of its own to register the two listeners on, independent of the menu. The counters
  // are captured by reference and so keep counting while the test runs.
  GameObject* watcher = GameObject::Create("watcher");
  int switched = 0, opened = 0;
  EventDispatcher::Instance()->RegisterListener(EventID::ChangeTABShop, watcher,
                                                [&](Component*, const std::any&) { ++switched; });
  EventDispatcher::Instance()->RegisterListener(EventID::UpdateMainGroup, watcher,
                                                [&](Component*, const std::any&) { ++opened; });
  // The button is on the parent of the gold text, so it is looked up from there.
  Button* gold = menu->topBarControl->goldValue->transform()->parent()->GetComponent<Button>();
  ASSERT_NE(gold, nullptr);
  Click(At(gold));  // the shop opens on its gold tab
  Seconds(0.5f);
  EXPECT_EQ(menu->mainGroupAnimControl->currentTab(), MainGroupAnimControl::kShopTab);
  EXPECT_EQ(menu->panelControl->currentWindow, MainMenuPanelType::ShopScreen);
  // The first tap opens the shop through a main group update and sends no tab change. The second
  // must do the reverse, since opening again would restart a screen the player is already looking
  // at.
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(switched, 0);
  Click(At(gold));  // already open: it only changes tab
  Seconds(0.5f);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(switched, 1);
  // The tab change is also recorded once for analytics, matching the single event seen by the
  // watcher.
  EXPECT_EQ(Count("ChangeTABShop"), 1);
}

}  // namespace

namespace {

TEST_F(MainMenu, TheBackKeyOnTheRatePopupThanksAndTheNextClosesBoth) {
  OpenMenu();
  PopupManager* popups = PopupManager::Instance();
  // Opened directly, without the settings below it, so the back key meets the rate popup alone.
  popups->ShowPopup(PopupType::RateGame);
  Seconds(0.5f);
  auto* rate = dynamic_cast<ModulePopupRateGame*>(popups->GetPopup(PopupType::RateGame));
  ASSERT_TRUE(rate->IsShowing());
  Key(KeyCode::Escape);
  Seconds(0.5f);
  ASSERT_TRUE(popups->moduleUINoti->IsOpened());
  // The thank-you notice is now the current popup while the rate popup stays visible below it, so
  // the next back key goes to the notice.
  EXPECT_EQ(popups->currentPopup, PopupType::Notification);
  EXPECT_EQ(popups->moduleUINoti->contentText->text,
            Localize::GetLocalizedStringOrKey("close_rate_game"));
  EXPECT_TRUE(rate->IsShowing());
  Key(KeyCode::Escape);
  Seconds(0.5f);
  EXPECT_FALSE(popups->moduleUINoti->IsOpened());
  EXPECT_FALSE(rate->IsShowing());
  // Closing by the back key must not leave the mark that hides the rate button in the settings.
  EXPECT_EQ(PlayerPrefs::GetInt(ModulePopupSetting::kPrefClickRate, 0), 0) << "not rated";
}

}  // namespace

namespace {

TEST_F(MainMenu, ATabChosenOnTheWayHomeFromABattleStillLeadsBackToTheHomeGroup) {
  MainMenuCanvas* menu = OpenMenu();
  ASSERT_TRUE(StartBattle());
  // No frame runs between this call and the tab choice below, so the return to the menu is still
  // in progress when the tab changes.
  GameManager::instance->ProcessBackToHome();
  // Before the home group is back: straight on to the stat tab, then home.
  menu->mainGroupAnimControl->SelectTab(MainGroupAnimControl::kStatTab);
  Seconds(1);
  EXPECT_EQ(menu->mainGroupAnimControl->currentTab(), MainGroupAnimControl::kStatTab)
      << "the menu's return took the player off the tab they chose";
  EXPECT_EQ(menu->panelControl->currentWindow, MainMenuPanelType::UpgradeStatScreen);
  // The group may be hidden or merely blocked at this point; what must not happen is a visible
  // start button that can be pressed behind the stat screen.
  EXPECT_FALSE(Home()->gameObject()->activeInHierarchy() && Home()->startBtn->interactable);
  // Checks that the interrupted return left nothing half done: the group is active, back in its
  // place and ready to start a battle.
  menu->mainGroupAnimControl->SelectTab(MainGroupAnimControl::kHomeTab);
  Seconds(0.5f);
  EXPECT_TRUE(Home()->gameObject()->activeInHierarchy());
  EXPECT_EQ(Home()->boardRect->anchoredPosition.x, 0);
  EXPECT_TRUE(Home()->startBtn->interactable);
  EXPECT_EQ(menu->panelControl->currentWindow, MainMenuPanelType::None);
}

}  // namespace
