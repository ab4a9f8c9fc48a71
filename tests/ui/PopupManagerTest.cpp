/*
 * Checks the popup manager's toast, notification boards, child notification and show-item popup as
 * a player would meet them. Tests open something through the manager, let time run, and read the
 * text, the active state and currentPopup. Closing has two stages that the tests tell apart:
 * currentPopup is cleared at once, while the board stays open until its hide has played, which the
 * half-second waits cover. A notification asked for in between is ignored, so tests that reopen
 * one wait first.
 */
#include <string>

#include "UIFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RichLabel.hpp"
#include "foundation/EventDispatcher.hpp"
#include "profile/Item.hpp"
#include "ui/ModulePopupShowItem.hpp"
#include "ui/ModuleUINotification.hpp"

namespace {

class PopupManagerTest : public UIFixture {
 protected:
  // A fatal ASSERT here makes GoogleTest skip the test body, so the tests can use m without
  // checking it.
  void SetUp() override {
    UIFixture::SetUp();
    m = PopupManager::Instance();
    ASSERT_NE(m, nullptr);
    Frames(1);
  }
  // Gives "?" when there is no toast text, so a comparison fails with a readable value and not a
  // crash.
  std::string ToastText() const { return m->toastText ? m->toastText->text : "?"; }
  PopupManager* m = nullptr;
};

TEST_F(PopupManagerTest, StartsWithEverythingHidden) {
  EXPECT_FALSE(m->toastShowing());
  EXPECT_FALSE(m->moduleUINoti->IsOpened());
  EXPECT_FALSE(m->moduleUIChildNoti->IsOpened());
  EXPECT_EQ(m->currentPopup, PopupType::None);
  // The popup exists from the start and is merely hidden, so a null here would be a different
  // failure from a visible one.
  ASSERT_NE(m->GetPopup(PopupType::ShowItem), nullptr);
  EXPECT_FALSE(m->GetPopup(PopupType::ShowItem)->IsShowing());
}

// The second toast opens at 1.5 s, so its own 2 s end at 3.5 s. It must still show at 3.4 s and be
// gone by 3.95 s.
TEST_F(PopupManagerTest, SecondToastReplacesTextAndRestartsTimer) {
  m->OpenToast("first", 2);
  Seconds(1.5);
  m->OpenToast("second", 2);
  EXPECT_EQ(ToastText(), "second");
  Seconds(1.9);  // 3.4 s after the first: its timer would have closed it by now
  EXPECT_TRUE(m->toastShowing());
  Seconds(0.2 + 0.35);  // past 2 s and the slide out
  EXPECT_FALSE(m->toastShowing());
}

// The first toast was due to close at 2 s and the second opens at 1.5 s. The check at 2.5 s falls
// after the old close but before the new one at 3.5 s.
TEST_F(PopupManagerTest, ToastAfterImmediateCloseIsNotClosedByTheOldTimer) {
  m->OpenToast("first", 2);
  Seconds(1.5);
  m->CloseToastImmediate();
  EXPECT_FALSE(m->toastShowing());
  m->OpenToast("second", 2);
  Seconds(1.0);  // the first toast's close would fall here
  EXPECT_TRUE(m->toastShowing());
  EXPECT_EQ(ToastText(), "second");
  Seconds(1.5);
  EXPECT_FALSE(m->toastShowing());
}

TEST_F(PopupManagerTest, ToastClosesWhileTheGameIsPaused) {
  // With the time scale at 0, scaled time stands still, so the toast's timer and slide have to run
  // on unscaled time.
  engine::Time::timeScale = 0;
  m->OpenToast("paused", 1);
  Seconds(1.6);
  EXPECT_FALSE(m->toastShowing());
}

TEST_F(PopupManagerTest, NotificationWhileOneShowsIsIgnoredUntilItsHideEnds) {
  int firstOk = 0;
  m->OpenNotification("one", [&] { ++firstOk; });
  EXPECT_EQ(m->currentPopup, PopupType::Notification);
  // Dropped, not queued: this text does not turn up after the first board has closed.
  m->OpenNotification("two");
  EXPECT_EQ(m->moduleUINoti->contentText->text, "one");
  m->moduleUINoti->ClickBtnYes();
  m->moduleUINoti->ClickBtnYes();  // a second press while it leaves pays nothing
  EXPECT_EQ(firstOk, 1);
  m->OpenNotification("still hiding");
  EXPECT_EQ(m->moduleUINoti->contentText->text, "one");
  Seconds(0.5);
  EXPECT_FALSE(m->moduleUINoti->IsOpened());
  EXPECT_EQ(m->currentPopup, PopupType::None);
  m->OpenNotification("three");
  EXPECT_EQ(m->moduleUINoti->contentText->text, "three");
  EXPECT_TRUE(m->moduleUINoti->gameObject()->activeSelf());
}

// A plain notification shows the single OK button and a yes/no one shows the bar. The reversed bar
// stays hidden for both.
TEST_F(PopupManagerTest, ButtonsFollowTheDialogKind) {
  struct Case {
    bool yesNo;
    bool ok, bar;
  };
  for (Case c : {Case{false, true, false}, Case{true, false, true}}) {
    SCOPED_TRACE(c.yesNo);
    m->OpenNotification("x", nullptr, c.yesNo);
    EXPECT_EQ(m->moduleUINoti->okBtn->gameObject()->activeSelf(), c.ok);
    EXPECT_EQ(m->moduleUINoti->yesNoBar->activeSelf(), c.bar);
    EXPECT_FALSE(m->moduleUINoti->reverseYesNoBar->activeSelf());
    m->CloseAllPopups();
    // Without this wait the next case would ask for its dialog during the hide and be ignored.
    Seconds(0.5);
  }
}

TEST_F(PopupManagerTest, BackOnAYesNoNotificationRunsNoOnly) {
  int yes = 0, no = 0;
  m->OpenNotification(
      "leave?", [&] { ++yes; }, true, [&] { ++no; });
  m->CloseAllPopups();
  EXPECT_EQ(yes, 0);
  EXPECT_EQ(no, 1);
  // Cleared at once, before the board has finished hiding.
  EXPECT_EQ(m->currentPopup, PopupType::None);
  Seconds(0.5);
  EXPECT_FALSE(m->moduleUINoti->IsOpened());
}

TEST_F(PopupManagerTest, ChildNotificationWaitsForTheMainBoard) {
  m->OpenNotification("main");
  // The request is kept while the main board is still coming in, and the child opens later without
  // a second call.
  m->OpenChildNoti("child");
  EXPECT_FALSE(m->moduleUIChildNoti->IsOpened());
  Seconds(0.5);
  EXPECT_TRUE(m->moduleUIChildNoti->IsOpened());
  EXPECT_EQ(m->moduleUIChildNoti->contentText->text, "child");
  EXPECT_EQ(m->currentPopup, PopupType::ChildNotification);
  // The child is the current popup now, so this closes the child and not the board beneath it.
  m->CloseAllPopups();
  Seconds(0.5);
  EXPECT_FALSE(m->moduleUIChildNoti->IsOpened());
  EXPECT_TRUE(m->moduleUINoti->IsOpened());  // the main one stays
}

// Neither showing nor hiding BigInfo may disturb the record of the popup that is really up.
TEST_F(PopupManagerTest, UnknownPopupTypesDoNothing) {
  m->ShowPopup(PopupType::ShowItem);
  EXPECT_EQ(m->currentPopup, PopupType::ShowItem);
  m->ShowPopup(PopupType::BigInfo);
  m->HidePopup(PopupType::BigInfo);
  EXPECT_EQ(m->currentPopup, PopupType::ShowItem);
  m->CloseAllPopups();
  EXPECT_EQ(m->currentPopup, PopupType::None);
  Seconds(0.5);
  EXPECT_FALSE(m->GetPopup(PopupType::ShowItem)->IsShowing());
}

TEST_F(PopupManagerTest, ShowItemTakesPictureIndexAndText) {
  auto* show = dynamic_cast<ModulePopupShowItem*>(m->GetPopup(PopupType::ShowItem));
  ASSERT_NE(show, nullptr);
  // The arguments are the picture's index in iconSprList and the label's text.
  m->ShowPopup(PopupType::ShowItem, {1, std::string("+50 gems")});
  EXPECT_TRUE(show->IsShowing());
  EXPECT_EQ(show->label->text, "+50 gems");
  EXPECT_EQ(show->icon->sprite, show->iconSprList[1]);
  m->ShowPopup(PopupType::ShowItem, {99, std::string("bad index keeps the picture")});
  EXPECT_EQ(show->icon->sprite, show->iconSprList[1]);
}

// The same manager pointer is used after both scene loads, so the manager and its listener for the
// purchase event must outlive a scene change.
TEST_F(PopupManagerTest, ResourceGainOpensANoticeInEveryScene) {
  for (const char* scene : {"first", "second"}) {
    SCOPED_TRACE(scene);
    engine::SceneManager::Register(scene, [] {});
    engine::SceneManager::LoadScene(scene);
    Frames(2);
    EventDispatcher::Instance()->PostEvent(EventID::BuyMoneySuccess, nullptr,
                                           Item(TypeResourcesValue::Gold, 1500));
    EXPECT_TRUE(m->moduleUINoti->IsOpened());
    const std::string& text = m->moduleUINoti->contentText->text;
    // The amount 1500 is written with a thousands separator and followed by the sprite tag. Only
    // this part is searched for, as the sentence around it is not what is tested.
    EXPECT_NE(text.find("1,500 <sprite=0>"), std::string::npos) << text;
    m->CloseAllPopups();
    Seconds(0.5);
  }
}

// The default title is read again when the language changes, even while the dialog is open. A
// title set by the caller is plain text and must survive the change.
TEST_F(PopupManagerTest, DialogTitleFollowsTheLanguageUntilACallerSetsItsOwn) {
  m->OpenNotification("x");
  EXPECT_EQ(m->moduleUINoti->titleText->text, Text("notification"));
  LanguageManager::Instance()->ChangeLanguage(LanguageType::Vietnamese);
  EXPECT_EQ(m->moduleUINoti->titleText->text, "Thông báo");
  m->CloseAllPopups();
  Seconds(0.5);
  m->OpenNotification_SetTitle("Shop", "y");
  LanguageManager::Instance()->ChangeLanguage(LanguageType::English);
  EXPECT_EQ(m->moduleUINoti->titleText->text, "Shop");
}

}  // namespace

namespace {

TEST_F(PopupManagerTest, ButtonLabelsShowTheirTextsInTheCurrentLanguage) {
  m->OpenNotification("x", nullptr, true);
  Frames(2);
  std::vector<std::string> shown;
  for (auto* l : m->moduleUINoti->yesNoBar->GetComponentsInChildren<engine::Label>())
    shown.push_back(l->text);
  // The bar's labels come in the order No, Yes, which is why index 1 below is the Yes button.
  EXPECT_EQ(shown, (std::vector<std::string>{Text("no"), Text("yes")}));
  m->CloseAllPopups();
  Seconds(0.5);
  // Changed while the dialog is closed, so the labels have to pick up the new language when it is
  // next shown.
  LanguageManager::Instance()->ChangeLanguage(LanguageType::Vietnamese);
  m->OpenNotification("x", nullptr, true);  // shown again: read again
  Frames(1);
  EXPECT_EQ(m->moduleUINoti->yesNoBar->GetComponentsInChildren<engine::Label>()[1]->text, "Có");
}

}  // namespace
