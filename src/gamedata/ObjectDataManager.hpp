#pragma once
#include <filesystem>
#include <string>

#include "engine/core/Component.hpp"
#include "foundation/SingletonMonoDontDestroy.hpp"
#include "gamedata/GameTables.hpp"
#include "gamedata/TableError.hpp"

namespace engine {
class GameObject;
}

/// The persistent holder of the authored game data and the look-ups the game uses.
class ObjectDataManager : public SingletonMonoDontDestroy<ObjectDataManager> {
 public:
  static constexpr const char* kTypeName = "ObjectDataManager";
  GameTables data;

  /// Loads every table from `dataDir` (see GameDataLoader); a fault is logged and returned,
  /// and the data held before stays.
  TableStatus LoadAll(const std::filesystem::path& dataDir);
  /// LoadAll from GameDataLoader::FindDataRoot().
  TableStatus LoadAll();
  bool loaded() const { return loaded_; }

  const HeroNew* GetHero(int heroId) const { return data.GetHero(heroId); }
  const DataLevel& GetHeroDataLevel(int heroId, int level) const {
    return data.GetHeroDataLevel(heroId, level);
  }
  const BowDataLevel& GetBowDataLevel(int bowId, int bowLevel) const {
    return data.GetBowDataLevel(bowId, bowLevel);
  }
  const BowDataLevel* GetBowDataWithLevel(int bowId, int level) const {
    return data.GetBowDataWithLevel(bowId, level);
  }
  int GetBowIDFromBowHeroData(int index) const { return data.GetBowIDFromBowHeroData(index); }
  const BoosterPriceData* GetBoosterPriceData(BoosterItem type) const {
    return data.GetBoosterPriceData(type);
  }
  const CSVDataCreateplayer& dataCreatePlayer() const { return data.dataCreatePlayer(); }

  /// A new copy of the template "Accessory/<name>", or null when there is none.
  engine::GameObject* GetAccessory(const std::string& name) const;

 private:
  bool loaded_ = false;
};
