/*
 * Loads the game tables from a data directory and builds accessory objects from templates. The
 * `loaded_` flag is set by a load that succeeds; a later failed load logs its fault and leaves the
 * flag as it was.
 */
#include "gamedata/ObjectDataManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "gamedata/GameDataLoader.hpp"

TableStatus ObjectDataManager::LoadAll(const std::filesystem::path& dataDir) {
  TableStatus status = GameDataLoader::LoadAll(dataDir, data);
  if (status.ok()) {
    loaded_ = true;
  } else {
    engine::Debug::LogError("Game data: " + status.error->ToString() + " (in " + dataDir.string() +
                            ")");
  }
  return status;
}

TableStatus ObjectDataManager::LoadAll() {
  return LoadAll(GameDataLoader::FindDataRoot());
}

engine::GameObject* ObjectDataManager::GetAccessory(const std::string& name) const {
  const engine::Template* t = engine::Resources::Load("Accessory/" + name);
  return t ? engine::Instantiate(t) : nullptr;
}
