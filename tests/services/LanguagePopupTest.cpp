// The language popup as a player meets it: on the first launch the game scene asks, the
// player taps a language and confirms, and the texts change at once.
#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Toggle.hpp"
#include "services/GameSceneFixture.hpp"
#include "services/LanguageManager.hpp"
#include "services/Localize.hpp"
#include "ui/ModulePopupSelectLanguage.hpp"
#include "ui/PopupManager.hpp"

using namespace engine;

namespace {

// Gives the middle of a component on screen, as a point to click. A rect at (10, 20) sized 100 by
// 40 gives (60, 40). The object must have a RectTransform, since the result is used unchecked.
Vector2 Centre(Component* c) {
  Rect r = c->GetComponent<RectTransform>()->screenRect();
  return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

class LanguagePopup : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    // Fixes the device's language, so the outcome does not depend on the locale of the machine
    // running the tests.
    LanguageManager::systemLanguage = [] { return LanguageType::English; };
  }
  void TearDown() override {
    GameSceneFixture::TearDown();
    // The hook is static and would otherwise carry over into later tests.
    LanguageManager::systemLanguage = nullptr;
  }
  // Loads the game scene and gives it ten frames to open what it opens by itself. The result is
  // null when there is no popup manager or no popup of this type, so callers assert it before use.
  ModulePopupSelectLanguage* StartGame() {
    LoadGameScene();
    Frame(10);
    PopupManager* popups = PopupManager::Instance();
    return popups ? dynamic_cast<ModulePopupSelectLanguage*>(
                        popups->GetPopup(PopupType::SelectLanguage))
                  : nullptr;
  }
};

TEST_F(LanguagePopup, TheFirstLaunchAsksAndTheChoiceTranslatesAtOnce) {
  ModulePopupSelectLanguage* popup = StartGame();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->IsShowing()) << "the first launch did not ask for the language";
  EXPECT_EQ(Time::timeScale, 0) << "the game goes on under the question";
  EXPECT_EQ(PlayerPrefs::GetInt("IsSelectedLanguage"), 1);
  ASSERT_EQ(popup->slots.size(), 2u);
  EXPECT_TRUE(popup->slots[0]->isOn()) << "the language in use is not the one ticked";
  auto* title = popup->Container->GetComponentInChildren<Label>();
  ASSERT_NE(title, nullptr);
  // A copy, because the label's text is replaced in place when the language changes.
  const std::string english = title->text;

  // A tap only moves the tick; the language itself changes on confirming, as the back key test
  // shows.
  Click(Centre(popup->slots[1].get()));
  EXPECT_TRUE(popup->slots[1]->isOn());
  EXPECT_FALSE(popup->slots[0]->isOn());
  Button* confirm = popup->Container->GetComponentInChildren<Button>();
  ASSERT_NE(confirm, nullptr);
  Click(Centre(confirm));
  Frame(30);

  EXPECT_EQ(Localize::CurrentLanguage(), LanguageType::Vietnamese);
  EXPECT_EQ(PlayerPrefs::GetInt("SelectedLanguage"), 39);
  EXPECT_NE(title->text, english);
  EXPECT_EQ(title->text, Localize::GetLocalizedString("select_language"));
  EXPECT_FALSE(popup->IsShowing());
  EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(LanguagePopup, ALaterLaunchDoesNotAsk) {
  // Both values have to be stored before StartGame, since the choice is read while the game
  // starts.
  PlayerPrefs::SetInt("IsSelectedLanguage", 1);
  PlayerPrefs::SetInt("SelectedLanguage", 39);
  ModulePopupSelectLanguage* popup = StartGame();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->IsShowing());
  EXPECT_EQ(Localize::CurrentLanguage(), LanguageType::Vietnamese);
  EXPECT_EQ(Time::timeScale, 1);
}

}  // namespace

namespace {

TEST_F(LanguagePopup, TheBackKeyClosesTheQuestionAndTheGameGoesOn) {
  ModulePopupSelectLanguage* popup = StartGame();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->IsShowing());
  Click(Centre(popup->slots[1].get()));  // ticked, but never confirmed
  // Down and up are injected a frame apart, so the game sees the key held for one whole frame.
  Input::InjectKeyDown(KeyCode::Escape);
  Frame();
  Input::InjectKeyUp(KeyCode::Escape);
  Frame(5);
  EXPECT_FALSE(popup->IsShowing());
  EXPECT_EQ(Time::timeScale, 1);
  // The tick on the second slot is dropped: closing with the back key leaves the language as it
  // was.
  EXPECT_EQ(Localize::CurrentLanguage(), LanguageType::English);
}

}  // namespace
