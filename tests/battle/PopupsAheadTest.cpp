// The popups a lost stage opens are built while the menu idles: the first defeat opens
// them without making anything, and they work and read as ones built as they open.
#include <gtest/gtest.h>

#include <string>

#include "HudFixture.hpp"
#include "ScreensAhead.hpp"
#include "battle/GameManager.hpp"
#include "battle/Hero.hpp"
#include "battle/ModuleUIContinue.hpp"
#include "battle/ModuleUIGameResult.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/Label.hpp"
#include "foundation/EventDispatcherExtension.hpp"
#include "services/LanguageManager.hpp"
#include "services/Localize.hpp"
#include "ui/MainMenuCanvas.hpp"
#include "ui/PanelUGUIControl.hpp"

namespace {

template <class T>
T* Opened(MainMenuPanelType type) {
  PanelUGUIControl* c = PanelUGUIControl::Current();
  auto* p = c ? dynamic_cast<T*>(c->GetControllerUI(type)) : nullptr;
  return p && p->IsOpened() ? p : nullptr;
}

class PopupsAhead : public HudFixture {
 protected:
  app::ScreensAhead* Ahead() {
    return MainMenuCanvas::Instance
               ? MainMenuCanvas::Instance->gameObject()->GetComponent<app::ScreensAhead>()
               : nullptr;
  }
  void Idle() {
    for (int i = 0; i < 600 && !(Ahead() && Ahead()->ready()); ++i) app.Frame(1.0 / 60);
    ASSERT_NE(Ahead(), nullptr);
    ASSERT_TRUE(Ahead()->ready());
  }
  int Loads() { return PanelUGUIControl::Current()->loadsFromTemplates(); }
};

// A lethal hit, the continue offer declined, the defeat card, replay: no panel is made from
// its template on the way, and replay starts the stage again.
TEST_F(PopupsAhead, TheFirstDefeatOpensPopupsBuiltAheadAndReplayStillWorks) {
  Idle();
  const int loads = Loads();
  StartRound();
  hero()->currentHP = 0;
  hero()->die();
  Run(3.2f);
  ModuleUIContinue* c = Opened<ModuleUIContinue>(MainMenuPanelType::ContinuePopup);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->timeCountDownLabel->text, "10");
  Run(1.2f);
  EXPECT_EQ(c->timeCountDownLabel->text, "9");  // the countdown runs from the opening
  EXPECT_EQ(Loads(), loads);
  c->OnClickCancel();
  Wait(0.5f);
  ModuleUIGameResult* r = Opened<ModuleUIGameResult>(MainMenuPanelType::GameResultPopup);
  ASSERT_NE(r, nullptr);
  EXPECT_FALSE(r->victory());
  EXPECT_TRUE(r->replayBtn->activeSelf());
  EXPECT_FALSE(r->nextBtn->activeSelf());
  EXPECT_EQ(Loads(), loads);
  int starts = 0;
  RegisterListener(
      GameManager::instance, EventID::UpdateMainGameElement,
      [&starts](engine::Component*, const std::any&) { ++starts; }, 77);
  r->OnClickReplay();
  Wait(0.5f);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(Opened<ModuleUIGameResult>(MainMenuPanelType::GameResultPopup), nullptr);
}

// Opening a popup that was built ahead makes no object at all.
TEST_F(PopupsAhead, OpeningTheContinueOfferCreatesNoObjects) {
  Idle();
  StartRound();
  Run(0.5f);
  const size_t before = engine::Runtime::Get().objectCount();
  PanelUGUIControl::Current()->OpenPopupOnly(MainMenuPanelType::ContinuePopup);
  EXPECT_EQ(engine::Runtime::Get().objectCount(), before);
  EXPECT_NE(Opened<ModuleUIContinue>(MainMenuPanelType::ContinuePopup), nullptr);
}

// Built in one language, the player picks another before losing: the popup speaks the new one.
TEST_F(PopupsAhead, APopupBuiltBeforeTheLanguageChangesReadsTheNewOne) {
  Idle();
  LanguageManager::Instance()->ChangeLanguage(LanguageType::Vietnamese);
  Idle();
  const int loads = Loads();
  PanelUGUIControl::Current()->OpenPopupOnly(MainMenuPanelType::ContinuePopup);
  ModuleUIContinue* c = Opened<ModuleUIContinue>(MainMenuPanelType::ContinuePopup);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(Loads(), loads);
  bool found = false;
  const std::string title = Localize::GetLocalizedStringOrKey("continue_title");
  for (engine::Label* l : c->gameObject()->GetComponentsInChildren<engine::Label>())
    found |= l->text == title;
  EXPECT_TRUE(found) << title;
  EXPECT_NE(title, "continue_title");
  LanguageManager::Instance()->ChangeLanguage(LanguageType::English);
  EXPECT_NE(Localize::GetLocalizedStringOrKey("continue_title"), title);
}

}  // namespace
