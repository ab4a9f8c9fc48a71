/*
 * Builds a headless menu holding the hero and bow upgrade screens and gives tests helpers that act
 * on it as a player would. SetUp opens preferences in a temporary directory, loads the game
 * tables, runs the start-up and then loads a scene whose builder makes the menu layer. A test
 * opens a screen by pressing its tab and presses a button by clicking the centre of its screen
 * rectangle. The gold, gem, hero slot and notice helpers go straight to the singletons, so a test
 * can arrange a state and check what a press changed.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "../engine/render/MediaTestFixture.hpp"
#include "../engine/store/TempDir.hpp"
#include "../gamedata/ShippedDataCopy.hpp"
#include "BattleTemplates.hpp"
#include "Managers.hpp"
#include "StartupRecords.hpp"
#include "UITemplates.hpp"
#include "UpgradeScreens.hpp"
#include "engine/anim/TweenSystem.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "foundation/SingletonQuitFlags.hpp"
#include "gamedata/ObjectDataManager.hpp"
#include "profile/GameNewManager.hpp"
#include "profile/ProfileStore.hpp"
#include "profile/ResourcesUtil.hpp"
#include "progression/ModuleUIUpgradeBow.hpp"
#include "progression/ModuleUIUpgradeHero.hpp"
#include "services/LanguageManager.hpp"
#include "services/Localize.hpp"
#include "ui/MainGroupAnimControl.hpp"
#include "ui/MainMenuCanvas.hpp"
#include "ui/ModuleUINotification.hpp"
#include "ui/PanelUGUIControl.hpp"
#include "ui/PopupManager.hpp"

/// The hero and bow screens on a headless display, over a fresh profile (hero 0, bow 0)
/// and the shipped tables, in English; presses go through the real pointer path.
class UpgradeScreenFixture : public testing_media::MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    app->AddSubsystem(&tweens);
    // A fatal failure here or below ends SetUp and makes gtest skip the test body, but TearDown
    // still runs.
    ASSERT_TRUE(engine::PlayerPrefs::Open(dir.path()));
    ProfileStore::ResetForTests();
    app::RegisterManagerTemplates();
    app::RegisterUITemplates();
    app::RegisterBattleTemplates();
    app::RegisterUpgradeScreens();
    ObjectDataManager* data = ObjectDataManager::Instance();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->LoadAll(kShippedData).ok());
    app::RunStartUp();
    if (LanguageManager* language = LanguageManager::Instance()) {
      language->InitLanguageAtSceneLoadData();
      language->SetLanguage(LanguageType::English);
    }
    // Registered under a name with its builder, so a test can load the scene again to get a menu
    // built afresh.
    engine::SceneManager::Register("UpgradeScreens", [] { app::BuildMenuLayer(); });
    engine::SceneManager::LoadScene("UpgradeScreens");
    Frame(60);  // the home group has come in
  }
  // The scene goes first and the preferences close last, so the store is still open while the
  // scene and the base fixture are torn down. The temporary directory is a member and outlasts
  // this call.
  void TearDown() override {
    engine::SceneManager::Reset();
    MediaTest::TearDown();
    SingletonQuitFlags::ResetAllForTests();
    engine::PlayerPrefs::Close();
  }

  /// Presses the tab bar's button `tab`, as a player chooses a tab.
  void PressTab(int tab) {
    MainMenuCanvas* menu = MainMenuCanvas::Instance;
    ASSERT_NE(menu, nullptr);
    DataIndex* group = menu->mainGroupAnimControl->mainBtnGroupDataIndex.get();
    ASSERT_NE(group, nullptr);
    // The tab number is the child's position under the button group. It isn't range checked, so it
    // must be from 0 to one less than the number of children.
    engine::Transform* button = group->transform()->children()[static_cast<size_t>(tab)];
    Press(button->gameObject()->GetComponent<engine::RectTransform>());
    Frame(30);  // the board has slid in
  }
  // Gives null when there is no panel control, no controller for the type, or a controller that
  // isn't a T. A failed assertion in PressTab returns from PressTab alone and this goes on, so
  // callers check the result.
  template <class T>
  T* Open(MainMenuPanelType type, int tab) {
    PressTab(tab);
    PanelUGUIControl* control = PanelUGUIControl::Current();
    return control ? dynamic_cast<T*>(control->GetControllerUI(type)) : nullptr;
  }
  ModuleUIUpgradeHero* OpenHero() {
    return Open<ModuleUIUpgradeHero>(MainMenuPanelType::UpgradeHeroScreen,
                                     ModuleUIUpgradeHero::kTab);
  }
  ModuleUIUpgradeBow* OpenBow() {
    return Open<ModuleUIUpgradeBow>(MainMenuPanelType::UpgradeBowScreen, ModuleUIUpgradeBow::kTab);
  }

  // A rectangle at x 100 with width 40 gives x 120. The component's object must have a
  // RectTransform.
  static engine::Vector2 Centre(engine::Component* c) {
    engine::Rect r = c->GetComponent<engine::RectTransform>()->screenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  }
  /// A press and release on the button, as a finger would.
  void Press(engine::Component* button) { Click(Centre(button)); }

  static GameNewManager& Profile() { return *GameNewManager::Instance(); }
  static ResourcesUtil& Store() { return *ResourcesUtil::Instance(); }
  // Moves the balance by the difference: from 500 to 120 it subtracts 380, and at the wanted
  // amount it does nothing. The balance is read once, so at most one branch runs. The difference
  // is narrowed to int and must fit in one.
  static void SetGold(int64_t amount) {
    int64_t now = Store().GetResourceGold();
    const int gold = static_cast<int>(TypeResourcesValue::Gold);
    if (now > amount)
      Store().SubResource(TypeResources::Resources, gold, static_cast<int>(now - amount), true);
    if (now < amount)
      Store().AddResource(TypeResources::Resources, gold, static_cast<int>(amount - now), true);
  }
  static void SetGems(int64_t amount) {
    int64_t now = Store().GetResourceGem();
    const int gem = static_cast<int>(TypeResourcesValue::Gem);
    if (now > amount)
      Store().SubResource(TypeResources::Resources, gem, static_cast<int>(now - amount), true);
    if (now < amount)
      Store().AddResource(TypeResources::Resources, gem, static_cast<int>(amount - now), true);
  }
  // The hero must already have a slot: the lookup gives null for one that isn't owned, and the
  // result is dereferenced.
  static DataCreatePlayerInfo& HeroSlot(int heroId) {
    return *Profile().dataPlayerCreated->FindSlotByHeroId(heroId);
  }
  // Null counts as not shown, and so does an active object under an inactive parent.
  static bool Shown(const engine::Component* c) {
    return c && c->gameObject()->activeInHierarchy();
  }
  static bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
  static bool NoticeOpen() {
    PopupManager* p = PopupManager::Instance();
    return p && p->moduleUINoti && p->moduleUINoti->IsOpened();
  }

  testing_store::TempDir dir;
  engine::TweenSystem tweens;
};
