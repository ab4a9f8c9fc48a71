/*
 * Drives the menu's panel controller through opening, stepping back and closing, with one counting
 * panel type registered for eight panel types. The fixture puts the controller on a canvas, hooks
 * the quit and main-element callbacks to counters, and takes the popup manager that shares the
 * screen with the panels. Tests then open panels through the controller and go back either by
 * calling it directly or, once a menu canvas is added, through the Escape key. What they check is
 * the current and origin window, which panels are active, and which callbacks ran. The last test
 * stands apart and checks a battle popup with its backdrop.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "UIFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RichLabel.hpp"
#include "engine/ui/UIFactory.hpp"
#include "ui/AnimatorUGUIPanel.hpp"
#include "ui/MainMenuCanvas.hpp"
#include "ui/MenuCanvasLink.hpp"
#include "ui/ModuleUINotification.hpp"
#include "ui/PanelUGUIControl.hpp"

namespace {

// A panel that counts its shows and hides. Setting canClose to false makes it refuse a close,
// which is how a test reaches the controller's refusal path.
class TestPanel : public AnimatorUGUIPanel {
 public:
  bool canClose = true;
  int shows = 0, hides = 0;
  bool CanClose() const override { return canClose; }
  void OnCustomShow(const PanelData& data) override {
    // The base version runs first, so the normal show still happens and the count is only added to
    // it.
    AnimatorUGUIPanel::OnCustomShow(data);
    ++shows;
  }
  void OnCustomHide() override { ++hides; }
};

// The builder handed to RegisterPanel; it sets up the root and the component of a panel made from
// a template.
void Layout(engine::GameObject& root, TestPanel& p) {
  p.isPopupOrPanel = true;
  app::PanelRect(root)->Stretch();
}

class PanelControlTest : public UIFixture {
 protected:
  // WatchVideoPopup is left out of the registered types, and
  // AMissingTemplateIsNamedAndOpensNothing depends on that gap.
  void SetUp() override {
    UIFixture::SetUp();
    for (MainMenuPanelType t :
         {MainMenuPanelType::SpinScreen, MainMenuPanelType::DailyGiftScreen,
          MainMenuPanelType::AchievementScreen, MainMenuPanelType::UpgradeStatScreen,
          MainMenuPanelType::ShopScreen, MainMenuPanelType::UpgradeHeroScreen,
          MainMenuPanelType::UpgradeBowScreen, MainMenuPanelType::GameResultPopup})
      app::RegisterPanel<TestPanel>(t, Layout);
    engine::Canvas* canvas = engine::UIFactory::CreateCanvas("MainMenuCanvas");
    control = canvas->gameObject()->AddComponent<PanelUGUIControl>();
    control->panelRoot = canvas->transform();
    // A static hook that captures this fixture. It replaces really quitting with a counter, and
    // TearDown has to empty it before the fixture is destroyed.
    PanelUGUIControl::quitGame = [this] { ++quits; };
    MenuCanvasLink::callMainElementAndTopBarAfterFadeAnim = [this] { ++mainElementCalls; };
    popups = PopupManager::Instance();
    Frames(1);
  }
  void TearDown() override {
    // The hooks hold a pointer to this fixture, so they are dropped first; a later call would
    // otherwise reach a destroyed object.
    PanelUGUIControl::quitGame = nullptr;
    MenuCanvasLink::Clear();
    UIFixture::TearDown();
  }
  // Null when the controller has no panel of that type or the panel is not a TestPanel.
  TestPanel* Panel(MainMenuPanelType t) {
    return dynamic_cast<TestPanel*>(control->GetControllerUI(t));
  }
  int Visible() {
    int n = 0;
    // Adds activeSelf as 0 or 1, so this counts active objects whatever IsOpened() says about
    // them.
    for (auto* p : engine::FindObjectsOfType<TestPanel>()) n += p->gameObject()->activeSelf();
    return n;
  }
  // The menu canvas, which answers the back key.
  void AddMenu() {
    // Only tests that press the key need this object; the others call BackGlobalWindow()
    // themselves.
    auto* menu = engine::GameObject::Create("Menu")->AddComponent<MainMenuCanvas>();
    menu->panelControl = control;
  }
  // Holds the key for one frame and releases it for another, so a second call is a new press and
  // not a held key. One press therefore costs two frames.
  void PressBack() {
    engine::Input::InjectKeyDown(engine::KeyCode::Escape);
    Frames(1);
    engine::Input::InjectKeyUp(engine::KeyCode::Escape);
    Frames(1);
  }
  std::string NoticeText() { return popups->moduleUINoti->contentText->text; }

  PanelUGUIControl* control = nullptr;
  PopupManager* popups = nullptr;
  int quits = 0;
  int mainElementCalls = 0;
  // The "CurrentGUI" of every "BackGlobal" event so far.
  static std::vector<std::string> Backs() {
    // Keeps the order in which the events were recorded. std::get throws if such a value is not a
    // string, which fails the test.
    std::vector<std::string> out;
    for (const AnalyticsEvent& e : Analytics::Recorded())
      if (e.name == "BackGlobal" && e.parameter == "CurrentGUI")
        out.push_back(std::get<std::string>(e.value));
    return out;
  }
};

TEST_F(PanelControlTest, BackAsksToLeaveFromHomeAndTheFourTabs) {
  for (MainMenuPanelType t : {MainMenuPanelType::None, MainMenuPanelType::UpgradeStatScreen,
                              MainMenuPanelType::ShopScreen, MainMenuPanelType::UpgradeHeroScreen,
                              MainMenuPanelType::UpgradeBowScreen}) {
    SCOPED_TRACE(ToString(t));
    // None stands for home, where there is no panel to open.
    if (t != MainMenuPanelType::None) control->OpenPopupOnly(t);
    // A toast is put up first to show that the back step also takes it down.
    popups->OpenToast("a toast", 2);
    control->BackGlobalWindow();
    EXPECT_FALSE(popups->toastShowing());
    EXPECT_EQ(popups->currentPopup, PopupType::Notification);
    EXPECT_EQ(popups->moduleUINoti->typeNotice, TypeNotificationWindow::YesNo);
    EXPECT_EQ(NoticeText(), Text("are_you_sure_to_exit_game"));
    EXPECT_FALSE(NoticeText().empty());
    EXPECT_EQ(control->currentWindow, t);  // nothing closed
    popups->moduleUINoti->ClickBtnNo();
    // Lets the board finish hiding; a notification asked for while it still leaves would be
    // ignored on the next pass.
    Seconds(0.5);
    EXPECT_EQ(quits, 0);
    control->CloseToNonePopup();
  }
  // One event per pass, named after the window that was current. The extra back step below comes
  // after this check and so is not in the list.
  EXPECT_EQ(Backs(), (std::vector<std::string>{"None", "UpgradeStatScreen", "ShopScreen",
                                               "UpgradeHeroScreen", "UpgradeBowScreen"}));
  control->BackGlobalWindow();
  popups->moduleUINoti->ClickBtnYes();
  EXPECT_EQ(quits, 1);
}

// AchievementScreen is not one of the four tabs, so back closes it without asking. Coming home
// runs the main-element callback exactly once.
TEST_F(PanelControlTest, BackOnAnyOtherPanelStepsBackHome) {
  control->OpenPopupOnly(MainMenuPanelType::AchievementScreen);
  TestPanel* a = Panel(MainMenuPanelType::AchievementScreen);
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->IsOpened());
  control->BackGlobalWindow();
  EXPECT_FALSE(a->IsOpened());
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_EQ(control->currentWindow, MainMenuPanelType::None);
  EXPECT_EQ(mainElementCalls, 1);
  EXPECT_EQ(popups->currentPopup, PopupType::None);
}

TEST_F(PanelControlTest, BackKeyWithAPopupOpenClosesOnlyThePopup) {
  control->OpenPopupOnly(MainMenuPanelType::GameResultPopup);
  int yes = 0, no = 0;
  popups->OpenNotification(
      "sure?", [&] { ++yes; }, true, [&] { ++no; });
  AddMenu();
  Frames(1);
  PressBack();
  // The back key counts as the answer No, and the panel under the popup is left alone.
  EXPECT_EQ(no, 1);
  EXPECT_EQ(yes, 0);
  EXPECT_EQ(control->currentWindow, MainMenuPanelType::GameResultPopup);
  EXPECT_TRUE(Panel(MainMenuPanelType::GameResultPopup)->IsOpened());
  // The popup must be gone before the next press, so that the press reaches the panel.
  Seconds(0.5);
  PressBack();  // now the panel itself steps back
  EXPECT_EQ(control->currentWindow, MainMenuPanelType::None);
  EXPECT_EQ(Visible(), 0);
}

// A refusal drops the whole step: the panel stays open and current, its hide is not run, and the
// caller's callback is not called.
TEST_F(PanelControlTest, APanelThatRefusesToCloseStaysAsItWas) {
  control->OpenPopupOnly(MainMenuPanelType::GameResultPopup);
  TestPanel* p = Panel(MainMenuPanelType::GameResultPopup);
  p->canClose = false;
  bool called = false;
  control->CloseCurrentPopupAndOpenOrigin([&] { called = true; });
  EXPECT_TRUE(p->IsOpened());
  EXPECT_EQ(control->currentWindow, MainMenuPanelType::GameResultPopup);
  EXPECT_EQ(p->hides, 0);
  EXPECT_FALSE(called);
}

TEST_F(PanelControlTest, BackStepWithoutCurrentPanelClosesEveryOpenOneAtOnce) {
  control->OpenPopupOnly(MainMenuPanelType::SpinScreen);
  control->OpenPopupAndKeepParent(MainMenuPanelType::DailyGiftScreen, nullptr);
  EXPECT_EQ(Visible(), 2);
  // Writing the field closes nothing, so both panels are still active while the controller has no
  // current one. The close below must clear them both without running its callback.
  control->currentWindow = MainMenuPanelType::None;  // the menu's home tab does this
  bool called = false;
  control->CloseCurrentPopupAndOpenOrigin([&] { called = true; });
  EXPECT_EQ(Visible(), 0);
  EXPECT_FALSE(called);
}

// With None as the origin there is no parent panel to reopen, yet the callback passed to the close
// still runs. Compare the test above, where no panel was current and it did not.
TEST_F(PanelControlTest, CloseParentFromHomeComesBackHomeThroughTheCallback) {
  int parentAgain = 0;
  control->OpenPopupAndCloseParent(MainMenuPanelType::SpinScreen, [&] { ++parentAgain; });
  TestPanel* spin = Panel(MainMenuPanelType::SpinScreen);
  EXPECT_EQ(spin->originPanelType(), MainMenuPanelType::None);
  EXPECT_EQ(control->originWindow, MainMenuPanelType::None);
  bool back = false;
  control->CloseCurrentPopupAndOpenOrigin([&] { back = true; });
  EXPECT_TRUE(back);
  EXPECT_EQ(control->currentWindow, MainMenuPanelType::None);
  EXPECT_FALSE(spin->IsOpened());
}

TEST_F(PanelControlTest, ChildClosedReturnsToItsParentAndRunsTheParentsCallback) {
  control->OpenPopupOnly(MainMenuPanelType::SpinScreen);
  TestPanel* spin = Panel(MainMenuPanelType::SpinScreen);
  int again = 0;
  // Registered on the parent, to be run when the child above it closes.
  spin->AddCallBack([&] { ++again; });
  control->OpenPopupAndKeepParent(MainMenuPanelType::DailyGiftScreen, nullptr);
  EXPECT_EQ(control->originWindow, MainMenuPanelType::SpinScreen);
  control->BackGlobalWindow();
  EXPECT_EQ(control->currentWindow, MainMenuPanelType::SpinScreen);
  EXPECT_EQ(control->originWindow, MainMenuPanelType::None);
  EXPECT_FALSE(Panel(MainMenuPanelType::DailyGiftScreen)->IsOpened());
  EXPECT_TRUE(spin->gameObject()->activeSelf());
  EXPECT_EQ(again, 1);
  // The list is emptied once run, so a callback serves one return and does not fire again on the
  // next.
  EXPECT_TRUE(spin->listActionCallBackOpenParentAgain.empty());
}

// The exception stays inside the controller, and the parent is already or still made current
// despite it.
TEST_F(PanelControlTest, AFailingParentCallbackDoesNotUndoTheStep) {
  control->OpenPopupOnly(MainMenuPanelType::SpinScreen);
  Panel(MainMenuPanelType::SpinScreen)->AddCallBack([] { throw std::runtime_error("boom"); });
  control->OpenPopupAndKeepParent(MainMenuPanelType::DailyGiftScreen, nullptr);
  EXPECT_NO_THROW(control->CloseCurrentPopupAndOpenOrigin(nullptr));
  EXPECT_EQ(control->currentWindow, MainMenuPanelType::SpinScreen);
}

TEST_F(PanelControlTest, BackPressedDuringChangesNeverLeavesTwoPanelsOrNone) {
  control->OpenPopupOnly(MainMenuPanelType::AchievementScreen);
  control->OpenPopupAndCloseParent(MainMenuPanelType::SpinScreen, nullptr);
  AddMenu();
  // OpenPopupAndCloseParent took the achievement panel down at once, leaving only the spin panel
  // active.
  EXPECT_EQ(Visible(), 1);
  // Two presses on consecutive frames while the boards are still growing in.
  PressBack();
  // The first press returns from the spin panel to its parent, the second goes from there to home,
  // and the third finds nothing left to close.
  EXPECT_EQ(control->currentWindow, MainMenuPanelType::AchievementScreen);
  EXPECT_EQ(Visible(), 1);
  EXPECT_TRUE(Panel(MainMenuPanelType::AchievementScreen)->gameObject()->activeSelf());
  PressBack();
  EXPECT_EQ(control->currentWindow, MainMenuPanelType::None);
  EXPECT_EQ(Visible(), 0);
  PressBack();  // home: the question, nothing else
  EXPECT_EQ(popups->currentPopup, PopupType::Notification);
  EXPECT_EQ(Visible(), 0);
}

// The first GetPanelPopup call loads the panel without showing it. The two opens then use that
// same object, giving one load but two shows.
TEST_F(PanelControlTest, ATemplateOnlyPanelLoadsOnceAndIsReused) {
  EXPECT_FALSE(control->isExistInScene(MainMenuPanelType::AchievementScreen));
  MainMenuUGUIBase* first = control->GetPanelPopup(MainMenuPanelType::AchievementScreen);
  ASSERT_NE(first, nullptr);
  EXPECT_FALSE(first->IsOpened());  // loaded panels wait for their first open
  control->OpenPopupOnly(MainMenuPanelType::AchievementScreen);
  control->CloseToNonePopup();
  control->OpenPopupOnly(MainMenuPanelType::AchievementScreen);
  EXPECT_EQ(control->GetPanelPopup(MainMenuPanelType::AchievementScreen), first);
  EXPECT_EQ(control->loadsFromTemplates(), 1);
  EXPECT_EQ(first->transform()->parent(), control->panelRoot);
  EXPECT_EQ(Panel(MainMenuPanelType::AchievementScreen)->shows, 2);
}

TEST_F(PanelControlTest, AMissingTemplateIsNamedAndOpensNothing) {
  control->OpenPopupOnly(MainMenuPanelType::SpinScreen);
  // This type has no template. The spin panel that was open does not stay current either: both
  // windows end at None.
  control->OpenPopupOnly(MainMenuPanelType::WatchVideoPopup);
  EXPECT_EQ(control->currentWindow, MainMenuPanelType::None);
  EXPECT_EQ(control->originWindow, MainMenuPanelType::None);
  ASSERT_FALSE(problems.empty());
  // The reported problem must carry the template's path, so that the missing one can be found from
  // the message.
  EXPECT_NE(problems.back().find("UI/WatchVideoPopup"), std::string::npos);
  EXPECT_EQ(control->GetPanelControl<TestPanel>(MainMenuPanelType::None), nullptr);
}

TEST_F(PanelControlTest, TwoScenePanelsOfOneTypeKeepTheFirst) {
  auto make = [&] {
    auto* go = engine::GameObject::Create("Dup");
    go->transform()->SetParent(control->panelRoot, false);
    go->AddComponent<engine::RectTransform>();
    auto* p = go->AddComponent<TestPanel>();
    p->windowType = MainMenuPanelType::ShopScreen;
    // Listed by hand, as a panel already in the scene would be. windowType is set before this
    // because the lookup goes by type.
    control->allPanelInMainMenu.push_back(engine::Ref<MainMenuUGUIBase>(p));
    return p;
  };
  TestPanel* first = make();
  make();
  EXPECT_EQ(control->GetControllerUI(MainMenuPanelType::ShopScreen), first);
  // The lookup still succeeds with the first panel, but the duplicate is reported.
  EXPECT_FALSE(problems.empty());
}

// Setting a real type pushes it and setting None pops. After ShopScreen and AchievementScreen the
// top is AchievementScreen; None uncovers ShopScreen, and RemoveParent then empties the stack,
// which reads as None.
TEST_F(PanelControlTest, OriginStackPushesRealTypesAndPopsOnNone) {
  TestPanel* p = dynamic_cast<TestPanel*>(control->GetPanelPopup(MainMenuPanelType::SpinScreen));
  p->SetOriginPanelType(MainMenuPanelType::ShopScreen);
  p->SetOriginPanelType(MainMenuPanelType::AchievementScreen);
  EXPECT_EQ(p->originPanelType(), MainMenuPanelType::AchievementScreen);
  p->SetOriginPanelType(MainMenuPanelType::None);
  EXPECT_EQ(p->originPanelType(), MainMenuPanelType::ShopScreen);
  p->RemoveParent();
  p->RemoveParent();  // empty: nothing happens
  EXPECT_EQ(p->originPanelType(), MainMenuPanelType::None);
}

}  // namespace

#include "ui/PopupBase.hpp"

namespace {

TEST_F(PanelControlTest, ABattlePopupBringsItsBackdropAndTakesItAwayWhenClosed) {
  engine::GameObject* fade = engine::GameObject::Create("Fade");
  fade->SetActive(false);
  engine::GameObject* go = engine::GameObject::Create("Popup");
  // The popup object is inactive while its component is added and the fade assigned, so the
  // backdrop is already known when SetActive(true) brings the popup up.
  go->SetActive(false);
  auto* popup = go->AddComponent<PopupBase>();
  popup->fade = fade;
  go->SetActive(true);
  EXPECT_TRUE(fade->activeSelf());
  // No frame passes before the checks, so both objects must be switched off within this call.
  popup->onClose();
  EXPECT_FALSE(go->activeSelf());
  EXPECT_FALSE(fade->activeSelf()) << "a backdrop left up would dim the battle and eat presses";
}

}  // namespace
