#include "gamedata/GameDataLoader.hpp"

#include <cstdlib>
#include <functional>
#include <system_error>
#include <utility>

#include "engine/core/AssetRoot.hpp"
#include "engine/core/Log.hpp"
#include "gamedata/CSVReader.hpp"
#include "gamedata/CampaignLoader.hpp"
#include "progression/LevelLimits.hpp"

namespace fs = std::filesystem;

namespace {

using Import = std::function<TableStatus(GameTables&, std::string_view)>;

struct TableFile {
  std::string file;
  Import import;
};

// The general tables, the catalogues and their prices. Level tables follow their catalogue.
const std::vector<TableFile>& Tables() {
  static const std::vector<TableFile> kTables = {
      {"create_player.csv",
       [](GameTables& t, std::string_view s) { return t.generalGameData.LoadDataCreatePlayer(s); }},
      {"booster_price.csv",
       [](GameTables& t, std::string_view s) { return t.generalGameData.LoadPriceGameData(s); }},
      {"potion_in_game.csv",
       [](GameTables& t, std::string_view s) { return t.generalGameData.LoadDataPotionInGame(s); }},
      {"power_up.csv",
       [](GameTables& t, std::string_view s) { return t.generalGameData.LoadDataPowerUp(s); }},
      {"revive_price.csv",
       [](GameTables& t, std::string_view s) { return t.generalGameData.LoadDataRevivePrice(s); }},
      {"revive_value.csv",
       [](GameTables& t, std::string_view s) { return t.generalGameData.LoadDataReviveValue(s); }},
      {"survival_mechanic.csv",
       [](GameTables& t, std::string_view s) {
         return t.generalGameData.LoadDataSurvivalMechanic(s);
       }},
      {"survival_difficulty.csv",
       [](GameTables& t, std::string_view s) {
         return t.generalGameData.LoadDataDifficultSurvivalLevel(s);
       }},
      {"survival_monster_upgrade.csv",
       [](GameTables& t, std::string_view s) {
         return t.generalGameData.LoadDataUpgradeMonsterSurvivalByTime(s);
       }},
      {"names.csv",
       [](GameTables& t, std::string_view s) {
         return t.generalGameData.LoadDataNameCollections(s);
       }},
      {"exchange_rate.csv",
       [](GameTables& t, std::string_view s) { return t.generalGameData.LoadExchangeRate(s); }},
      {"rank_ladder.csv",
       [](GameTables& t, std::string_view s) { return t.generalGameData.LoadDataRankLadder(s); }},
      {"hit_zone_damage.csv",
       [](GameTables& t, std::string_view s) { return t.statCollection.LoadConfigDamage(s); }},
      {"heroes.csv",
       [](GameTables& t, std::string_view s) { return t.heroCollection.LoadHeroes(s); }},
      {"hero_unlock.csv",
       [](GameTables& t, std::string_view s) { return t.inAppPurchaseHero.Load(s); }},
      {"bows.csv",
       [](GameTables& t, std::string_view s) { return t.bowCollection.LoadDataBow(s); }},
      {"bow_unlock.csv",
       [](GameTables& t, std::string_view s) { return t.bowHeroCollection.LoadDataBowHero(s); }},
      {"accessory_properties.csv",
       [](GameTables& t, std::string_view s) { return t.accessoriesData.ReadDataProperties(s); }},
      {"accessories.csv",
       [](GameTables& t, std::string_view s) { return t.accessoriesData.ReadDataAccessories(s); }},
  };
  return kTables;
}

TableStatus LoadOne(const fs::path& dir, const std::string& file, GameTables& tables,
                    const Import& import) {
  std::string text;
  TableStatus status = CSVReader::LoadText(dir / file, text);
  if (status.ok()) status = import(tables, text);
  if (!status.ok()) status.error->file = file;
  return status;
}

TableStatus FileFault(const std::string& file, std::string message) {
  TableStatus status = TableStatus::Fail(0, 0, std::move(message));
  status.error->file = file;
  return status;
}

TableStatus TooShort(const std::string& file, size_t rows, int needed) {
  return FileFault(file,
                   "has " + std::to_string(rows) + " level rows, needs " + std::to_string(needed));
}

TableStatus LoadEverything(const fs::path& dir, GameTables& t) {
  for (const TableFile& table : Tables()) {
    TableStatus status = LoadOne(dir, table.file, t, table.import);
    if (!status.ok()) return status;
  }
  for (int id = 0; id < t.heroCollection.Count(); ++id) {
    HeroNew& hero = *t.heroCollection.GetHero(id);
    const std::string file = GameDataLoader::HeroLevelFile(id);
    TableStatus status = LoadOne(
        dir, file, t, [&hero](GameTables&, std::string_view s) { return hero.LoadDataPlayer(s); });
    if (!status.ok()) return status;
    // Every level a hero can reach needs its record, or the look-ups fall back to level 0.
    if (hero._listDataLevel.size() < static_cast<size_t>(LevelLimits::MAX_HERO_LEVEL))
      return TooShort(file, hero._listDataLevel.size(), LevelLimits::MAX_HERO_LEVEL);
  }
  for (int id = 0; id < t.bowCollection.Count(); ++id) {
    BowData& bow = t.bowCollection._bowList[id];
    const std::string file = GameDataLoader::BowLevelFile(id);
    TableStatus status = LoadOne(
        dir, file, t, [&bow](GameTables&, std::string_view s) { return bow.LoadDataBowLevel(s); });
    if (!status.ok()) return status;
    if (bow._listDataLevel.size() < static_cast<size_t>(LevelLimits::MAX_UPGRADE_BOW_LEVEL))
      return TooShort(file, bow._listDataLevel.size(), LevelLimits::MAX_UPGRADE_BOW_LEVEL);
  }
  if (t.heroCollection.Count() == 0) return FileFault("heroes.csv", "has no hero");
  if (t.bowCollection.Count() == 0) return FileFault("bows.csv", "has no bow");
  return CampaignLoader::LoadAll(dir, t, t.campaign);
}

}  // namespace

const std::vector<std::string>& GameDataLoader::FixedTables() {
  static const std::vector<std::string> kFiles = [] {
    std::vector<std::string> files;
    for (const TableFile& t : Tables()) files.push_back(t.file);
    return files;
  }();
  return kFiles;
}

std::string GameDataLoader::HeroLevelFile(int heroId) {
  return "hero_" + std::to_string(heroId) + "_levels.csv";
}

std::string GameDataLoader::BowLevelFile(int bowId) {
  return "bow_" + std::to_string(bowId) + "_levels.csv";
}

fs::path GameDataLoader::FindDataRoot() {
  std::error_code ec;
  if (const char* env = std::getenv("STAIRSHOT_DATA_ROOT"); env && *env) {
    if (fs::is_directory(env, ec)) return env;
    engine::Debug::LogWarning(std::string("STAIRSHOT_DATA_ROOT is not a folder: ") + env);
  }
  return engine::AssetRoot() / "data";
}

TableStatus GameDataLoader::LoadAll(const fs::path& dataDir, GameTables& out) {
  try {
    GameTables fresh;
    TableStatus status = LoadEverything(dataDir, fresh);
    if (status.ok()) out = std::move(fresh);
    return status;
  } catch (const std::exception& e) {
    // Only running out of memory gets here; the caller still gets an answer.
    return TableStatus::Fail(0, 0, std::string("loading failed: ") + e.what());
  }
}
