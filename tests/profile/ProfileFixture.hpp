#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../engine/store/TempDir.hpp"
#include "../foundation/FoundationFixture.hpp"
#include "Managers.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/store/Json.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "foundation/SingletonQuitFlags.hpp"
#include "gamedata/MapLevelManager.hpp"
#include "gamedata/ObjectDataManager.hpp"
#include "profile/GameNewManager.hpp"
#include "profile/ProfileStore.hpp"
#include "profile/ResourcesUtil.hpp"

// A headless engine over a fresh store folder, with small game tables: heroes "Pip" (0)
// and "Wren" (1), bow-hero entry 0 = bow 3, starting gold 500 and gems 10, and 8 maps of
// 10 stages where stage s of map m pays 100 * m + s + 1 gold in Normal.
class ProfileFixture : public FoundationFixture {
 protected:
  void SetUp() override {
    FoundationFixture::SetUp();
    ASSERT_FALSE(dir.path().empty());
    ASSERT_TRUE(engine::PlayerPrefs::Open(dir.path()));
    ProfileStore::ResetForTests();
    app::RegisterManagerTemplates();
    BuildManagers();
  }
  void TearDown() override {
    FoundationFixture::TearDown();
    engine::PlayerPrefs::Close();
  }

  // Everything in memory goes, as when the game is closed; the store stays.
  void Relaunch() {
    engine::Runtime::Get().Clear();
    SingletonQuitFlags::ResetAllForTests();
    BuildManagers();
  }

  static void BuildManagers() {
    ObjectDataManager* tables = ObjectDataManager::Instance();
    ASSERT_NE(tables, nullptr);
    HeroNew pip, wren;
    pip._name = "Pip";
    wren._name = "Wren";
    tables->data.heroCollection._listHero = {pip, wren};
    BowHeroData bow;
    bow.bowID = 3;
    tables->data.bowHeroCollection._bowIdForHeroList = {bow};
    tables->data.generalGameData.dataCreatePlayer = CSVDataCreateplayer{.gold = 500, .gem = 10};
    MapLevelManager* maps = MapLevelManager::Instance();
    ASSERT_NE(maps, nullptr);
    maps->data.listAllMap.clear();
    for (int m = 0; m < 8; ++m) {
      MapTotalLevel map;
      map.name = "Map " + std::to_string(m);
      for (int s = 0; s < 10; ++s) {
        MapLevel stage;
        stage.stageId = s;
        stage.listStageByDifficult[0].rwGold = 100 * m + s + 1;
        stage.listStageByDifficult[1].rwGold = 9999;  // Hard must never be paid
        map.listStage.push_back(stage);
      }
      maps->data.listAllMap.push_back(std::move(map));
    }
  }

  static GameNewManager& Manager() { return *GameNewManager::Instance(); }
  static ResourcesUtil& Store() { return *ResourcesUtil::Instance(); }
  static std::string Text(const std::string& key) { return engine::PlayerPrefs::GetString(key); }

  testing_store::TempDir dir;
};
