// The language popup as a player meets it: on the first launch the game scene asks, the
// player taps a language and confirms, and the texts change at once.
#include <gtest/gtest.h>

#include "../engine/store/TempDir.hpp"
#include "BattleSession.hpp"
#include "battle/BattleContext.hpp"
#include "battle/SceneryHooks.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/anim/TweenSystem.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/render/MediaTestFixture.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Toggle.hpp"
#include "foundation/SingletonQuitFlags.hpp"
#include "profile/ProfileStore.hpp"
#include "services/LanguageManager.hpp"
#include "services/Localize.hpp"
#include "ui/ModulePopupSelectLanguage.hpp"
#include "ui/PopupManager.hpp"

using namespace engine;

namespace {

Vector2 Centre(Component* c) {
  Rect r = c->GetComponent<RectTransform>()->screenRect();
  return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

class LanguagePopup : public testing_media::MediaTest {
 protected:
  int width() const override { return 270; }
  int height() const override { return 480; }
  void SetUp() override {
    MediaTest::SetUp();
    SingletonQuitFlags::ResetAllForTests();
    Tween::KillAll();
    Physics2D::ResetSettings();
    app->AddSubsystem(&physics);
    app->AddSubsystem(&tweens);
    ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
    ProfileStore::ResetForTests();
    LanguageManager::systemLanguage = [] { return LanguageType::English; };
  }
  void TearDown() override {
    Runtime::Get().Clear();
    SceneryHooks::Uninstall();
    BattleContext::Get() = BattleContext{};
    Tween::KillAll();
    MediaTest::TearDown();
    SingletonQuitFlags::ResetAllForTests();
    PlayerPrefs::Close();
    Physics2D::ResetSettings();
    LanguageManager::systemLanguage = nullptr;
    Time::timeScale = 1;
  }
  ModulePopupSelectLanguage* StartGame() {
    EXPECT_EQ(app::PrepareBattle(app->options()), "");
    SceneManager::LoadScene("GamePlay");
    Frame(10);
    PopupManager* popups = PopupManager::Instance();
    return popups ? dynamic_cast<ModulePopupSelectLanguage*>(
                        popups->GetPopup(PopupType::SelectLanguage))
                  : nullptr;
  }

  testing_store::TempDir dir;
  PhysicsSystem physics;
  TweenSystem tweens;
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
  const std::string english = title->text;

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
  PlayerPrefs::SetInt("IsSelectedLanguage", 1);
  PlayerPrefs::SetInt("SelectedLanguage", 39);
  ModulePopupSelectLanguage* popup = StartGame();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->IsShowing());
  EXPECT_EQ(Localize::CurrentLanguage(), LanguageType::Vietnamese);
  EXPECT_EQ(Time::timeScale, 1);
}

}  // namespace
