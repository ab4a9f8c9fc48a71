/*
 * Prepares the persistent managers, reads the game's tables, starts the player's records, and can
 * put a load failure on screen. The templates are registered first, because LoadGameData fetches
 * the data manager through Instance(). LoadGameData then runs the table loads in sequence and
 * hands back the first error as text, and LoadProfile relies on those tables being there. The
 * ObjectDataManager is the shared state: the map manager's template and the enemy check both read
 * its campaign.
 */
#include "Managers.hpp"

#include "CountersSetup.hpp"
#include "EnemyLooks.hpp"
#include "LanguagePopupView.hpp"
#include "RewardScreens.hpp"
#include "StartupRecords.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/UIFactory.hpp"
#include "gamedata/CampaignLoader.hpp"
#include "gamedata/MapLevelManager.hpp"
#include "gamedata/ObjectDataManager.hpp"
#include "profile/DataHolder.hpp"
#include "profile/GameNewManager.hpp"
#include "profile/ResourcesUtil.hpp"
#include "services/LanguageManager.hpp"
#include "services/SoundManager.hpp"

namespace app {

void RegisterManagerTemplates() {
  engine::Resources::Register("Managers/ObjectDataManager",
                              [](engine::GameObject& go) { go.AddComponent<ObjectDataManager>(); });
  engine::Resources::Register("Managers/GameNewManager",
                              [](engine::GameObject& go) { go.AddComponent<GameNewManager>(); });
  engine::Resources::Register("Managers/DataHolder",
                              [](engine::GameObject& go) { go.AddComponent<DataHolder>(); });
  engine::Resources::Register("Managers/ResourcesUtil",
                              [](engine::GameObject& go) { go.AddComponent<ResourcesUtil>(); });
  engine::Resources::Register("Managers/MapLevelManager", [](engine::GameObject& go) {
    MapLevelManager* maps = go.AddComponent<MapLevelManager>();
    // The map definitions come with the game tables, which load before any manager asks.
    ObjectDataManager* data = ObjectDataManager::Instance();
    // If the data manager is absent or its tables are not loaded, the map manager is still added
    // but gets no definitions here, and nothing in this template tries again later.
    if (data && data->loaded()) maps->UseDefinitions(data->campaign());
  });
  SoundManager::RegisterTemplate();
  LanguageManager::RegisterTemplate();
  RegisterLanguagePopup();
  RegisterCounterTemplates();
}

std::string LoadGameData() {
  ObjectDataManager* data = ObjectDataManager::Instance();
  if (!data) return "the game-data manager could not be created";
  // Once the tables are in, a repeated call returns success at once and reads nothing again.
  if (data->loaded()) return {};
  TableStatus status = data->LoadAll();
  if (!status.ok()) return status.error->ToString();
  if (std::string e = LoadCounterTables(); !e.empty()) return e;
  if (std::string rewards = LoadRewardTables(); !rewards.empty()) return rewards;
  // Runs last because it reads the campaign's enemy collection, which LoadAll above has to fill
  // first.
  return CheckEnemyCatalogue(data->campaign().enemyCollection, CampaignLoader::kEnemies);
}

void LoadProfile() {
  WireQuestStart();
  RunStartUp();
  StartCounters();
  StartRewards();
}

void RegisterDataErrorScene(const std::string& message) {
  // The message is captured by value, so the scene can be built after the caller's string is gone.
  // Its labels hang from the top centre, and a more negative y puts them lower.
  engine::SceneManager::Register("data-error", [message] {
    auto* cam = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    cam->backgroundColor = engine::Color::FromBytes(38, 44, 62);
    engine::Canvas* canvas = engine::UIFactory::CreateCanvas("Canvas");
    engine::Transform* c = canvas->transform();
    engine::Label* title = engine::UIFactory::CreateLabel(c, "The game data could not be read", 56,
                                                          {0.5f, 1}, {0, -520}, {1000, 90});
    title->color = engine::Color::FromBytes(255, 196, 92);
    engine::Label* body =
        engine::UIFactory::CreateLabel(c, message, 40, {0.5f, 1}, {0, -660}, {960, 600});
    body->color = engine::Color::white();
    engine::Label* hint =
        engine::UIFactory::CreateLabel(c, "Fix the table named above and start the game again.", 34,
                                       {0.5f, 1}, {0, -1300}, {960, 100});
    hint->color = engine::Color::FromBytes(190, 198, 215);
  });
}

}  // namespace app
