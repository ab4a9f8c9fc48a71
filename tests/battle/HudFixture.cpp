/*
 * Builds the battle HUD with its popups and result screens on top of the plain battle fixture,
 * over a profile and preferences held in memory. SetUp registers the templates before anything is
 * built from them, then wraps the result hook and swaps in scripted ads and recorded analytics.
 * TearDown undoes the shared hooks, and the small helpers let tests grant resources and read what
 * the player would see.
 */
#include "HudFixture.hpp"

#include "BattleHudLayout.hpp"
#include "BattleScreensLayout.hpp"
#include "Managers.hpp"
#include "UITemplates.hpp"
#include "battle/BattleScreens.hpp"
#include "battle/Hero.hpp"
#include "battle/ItemEarn.hpp"
#include "battle/MainGameControl.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RichLabel.hpp"
#include "gamedata/GeneralGameData.hpp"
#include "profile/ResourcesUtil.hpp"
#include "profile/TypeResources.hpp"
#include "services/Analytics.hpp"
#include "ui/ModuleUINotification.hpp"
#include "ui/PopupManager.hpp"

void HudFixture::SetUp() {
  BattleFixture::SetUp();
  // The store's own fresh copy: what a test saves (a language, gold) is gone after it.
  engine::PlayerPrefs::OpenInMemory();
  app::RegisterManagerTemplates();
  app::RegisterUITemplates();
  app::RegisterBattleScreenTemplates();
  store = ResourcesUtil::Instance();
  ASSERT_NE(store, nullptr);
  profile = DataCreatePlayer{};
  store->InitPlayer(profile, true, CSVDataCreateplayer{});
  // Saving becomes a no-op, so changes to the resources stay in this fixture's profile.
  store->saveOverride = [] {};
  ASSERT_NE(PopupManager::Instance(), nullptr);
  app::BuildMenuLayer();
  hud = app::BuildBattleHud();
  app::InstallBattleScreens(nullptr);
  // The hook just installed is kept and called from the wrapper, so the result is noted and the
  // real screen still opens. This has to come after InstallBattleScreens, or there would be no
  // screen hook to wrap.
  auto open = BattleScreens::openResult;
  BattleScreens::openResult = [this, open](bool victory) {
    resultsShown.push_back(victory);
    results.push_back(victory ? "victory" : "defeat");
    open(victory);
  };
  auto scripted = std::make_unique<ScriptedAds>();
  // The raw pointer is taken before the move, as the provider's owner changes on the next line;
  // tests steer the ads through it until TearDown replaces the provider.
  ads = scripted.get();
  AdsManager::SetProvider(std::move(scripted));
  Analytics::SetRecording(true);
  Analytics::ClearRecorded();
}

void HudFixture::TearDown() {
  AdsManager::SetProvider(nullptr);
  Analytics::SetRecording(false);
  Analytics::ClearRecorded();
  // The store is null when SetUp stopped at its first assertion, and TearDown runs even then.
  if (store) store->Unbind();
  BattleScreens::showHud = nullptr;
  BattleScreens::hideHud = nullptr;
  BattleScreens::playToolBar = nullptr;
  BattleScreens::notice = nullptr;
  ItemEarn::buttonPosition = nullptr;
  BattleFixture::TearDown();
  engine::PlayerPrefs::Close();
}

void HudFixture::StartRound(const std::vector<int>& enemyIds) {
  StartBattle(enemyIds);
  BattleScreens::showHud();
  ASSERT_TRUE(WaitForRound());
}

void HudFixture::Give(int resourceId, int amount) {
  store->AddResource(TypeResources::Resources, resourceId, amount, false);
}

long long HudFixture::Owned(int resourceId) const {
  const UserResource* r = store->GetResource(TypeResources::Resources);
  // A missing resource table and an id with no entry both count as owning 0.
  return r ? r->Get(resourceId).value_or(0) : 0;
}

std::string HudFixture::Toast() const {
  PopupManager* p = PopupManager::Instance();
  return p && p->toastShowing() && p->toastText ? p->toastText->text : std::string();
}

std::string HudFixture::Notice() const {
  PopupManager* p = PopupManager::Instance();
  ModuleUINotification* n = p ? p->moduleUINoti.get() : nullptr;
  // A dialog that is playing its closing animation already counts as gone, so a test need not wait
  // for it to finish.
  return n && n->IsOpened() && !n->hiding() && n->contentText ? n->contentText->text
                                                              : std::string();
}
