/*
 * Loads all game tables from one folder and checks that they fit together. LoadEverything reads
 * the fixed tables first, then one level file per hero and bow, because the catalogues say how
 * many there are; then it compares the catalogues with the files on disk and the unlock tables,
 * and reads the campaign last. LoadOne does the work for a single file, and the first fault ends
 * the load. LoadAll hands the result to the caller only when every step succeeded.
 */
#include "gamedata/GameDataLoader.hpp"

#include <cstdlib>
#include <functional>
#include <system_error>
#include <utility>

#include "engine/core/AssetRoot.hpp"
#include "engine/core/Log.hpp"
#include "gamedata/CSVReader.hpp"
#include "gamedata/CampaignLoader.hpp"
#include "gamedata/RowReader.hpp"
#include "progression/LevelLimits.hpp"

namespace fs = std::filesystem;

namespace {

using Import = std::function<TableStatus(GameTables&, std::string_view)>;

// One fixed table and the member function that takes in its text. Setting `required` to false
// waives only the check for data rows: a file that can't be read or imported still ends the load.
struct TableFile {
  std::string file;
  Import import;
  bool required = true;  // the running game reads it, so it must have rows
};

// The general tables, the catalogues and their prices. Level tables follow their catalogue.
const std::vector<TableFile>& Tables() {
  // Built once and shared by all loads, which works because the importers capture nothing and get
  // their target as an argument. The order here is the reading order and also the order of
  // FixedTables. A new table needs just an entry here.
  static const std::vector<TableFile> kTables = {
      {"create_player.csv",
       [](GameTables& t, std::string_view s) { return t.generalGameData.LoadDataCreatePlayer(s); }},
      {"booster_price.csv",
       [](GameTables& t, std::string_view s) { return t.generalGameData.LoadPriceGameData(s); }},
      {"potion_in_game.csv",
       [](GameTables& t, std::string_view s) { return t.generalGameData.LoadDataPotionInGame(s); },
       false},
      {"power_up.csv",
       [](GameTables& t, std::string_view s) { return t.generalGameData.LoadDataPowerUp(s); },
       false},
      {"revive_price.csv",
       [](GameTables& t, std::string_view s) { return t.generalGameData.LoadDataRevivePrice(s); },
       false},
      {"revive_value.csv",
       [](GameTables& t, std::string_view s) { return t.generalGameData.LoadDataReviveValue(s); }},
      {"survival_mechanic.csv",
       [](GameTables& t, std::string_view s) {
         return t.generalGameData.LoadDataSurvivalMechanic(s);
       }},
      {"survival_difficulty.csv",
       [](GameTables& t, std::string_view s) {
         return t.generalGameData.LoadDataDifficultSurvivalLevel(s);
       },
       false},
      {"survival_monster_upgrade.csv",
       [](GameTables& t, std::string_view s) {
         return t.generalGameData.LoadDataUpgradeMonsterSurvivalByTime(s);
       },
       false},
      {"names.csv",
       [](GameTables& t, std::string_view s) {
         return t.generalGameData.LoadDataNameCollections(s);
       },
       false},
      {"exchange_rate.csv",
       [](GameTables& t, std::string_view s) { return t.generalGameData.LoadExchangeRate(s); },
       false},
      {"rank_ladder.csv",
       [](GameTables& t, std::string_view s) { return t.generalGameData.LoadDataRankLadder(s); },
       false},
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

// The level tables and the tables marked required must have data rows; the others may be
// empty (nothing in the game reads them).
TableStatus LoadOne(const fs::path& dir, const std::string& file, GameTables& tables,
                    const Import& import, bool required = true) {
  // The importer sees a view of this local string, so it must copy whatever it keeps.
  std::string text;
  TableStatus status = CSVReader::LoadText(dir / file, text);
  if (status.ok() && required) status = RowReader::RequireRows(text);
  if (status.ok()) status = import(tables, text);
  // The file name is set here for read, row and import faults alike, so importers need not know
  // which file they read.
  if (!status.ok()) status.error->file = file;
  return status;
}

TableStatus FaultInFile(const std::string& file, int line, std::string message) {
  TableStatus status = TableStatus::Fail(line, line > 0 ? 1 : 0, std::move(message));
  status.error->file = file;
  return status;
}

// Blamed on the line where the first missing level row would go (rows follow the header).
TableStatus TooShort(const std::string& file, size_t rows, int needed) {
  return FaultInFile(file, static_cast<int>(rows) + 2,
                   "has " + std::to_string(rows) + " level rows, needs " + std::to_string(needed));
}

TableStatus LoadEverything(const fs::path& dir, GameTables& t) {
  for (const TableFile& table : Tables()) {
    TableStatus status = LoadOne(dir, table.file, t, table.import, table.required);
    if (!status.ok()) return status;
  }
  // The position in the catalogue serves as the hero's id and picks the level file, so moving a
  // row in heroes.csv gives that hero another file.
  for (int id = 0; id < t.heroCollection.Count(); ++id) {
    HeroNew& hero = *t.heroCollection.GetHero(id);
    const std::string file = GameDataLoader::HeroLevelFile(id);
    // This importer ignores the GameTables argument and fills the captured hero. The reference
    // holds because the catalogue doesn't grow during the loop.
    TableStatus status = LoadOne(
        dir, file, t, [&hero](GameTables&, std::string_view s) { return hero.LoadDataPlayer(s); });
    if (!status.ok()) return status;
    // Every level a hero can reach needs its record, or the look-ups fall back to level 0.
    if (hero._listDataLevel.size() < static_cast<size_t>(LevelLimits::MAX_HERO_LEVEL))
      return TooShort(file, hero._listDataLevel.size(), LevelLimits::MAX_HERO_LEVEL);
  }
  // Same steps as for the heroes: position n reads the level file numbered n, and the table must
  // have a row for each upgrade level. Extra rows are accepted.
  for (int id = 0; id < t.bowCollection.Count(); ++id) {
    BowData& bow = t.bowCollection._bowList[id];
    const std::string file = GameDataLoader::BowLevelFile(id);
    TableStatus status = LoadOne(
        dir, file, t, [&bow](GameTables&, std::string_view s) { return bow.LoadDataBowLevel(s); });
    if (!status.ok()) return status;
    if (bow._listDataLevel.size() < static_cast<size_t>(LevelLimits::MAX_UPGRADE_BOW_LEVEL))
      return TooShort(file, bow._listDataLevel.size(), LevelLimits::MAX_UPGRADE_BOW_LEVEL);
  }
  // An empty catalogue runs through the loops above without a turn, so it is caught here. This
  // must come before the file check below, which would otherwise look for the level file of entry
  // 0 and report a table cut short.
  if (t.heroCollection.Count() == 0) return FaultInFile("heroes.csv", 2, "has no hero");
  if (t.bowCollection.Count() == 0) return FaultInFile("bows.csv", 2, "has no bow");
  // A level table for one past the last entry says the catalogue lost its end.
  std::error_code ec;
  const int heroes = t.heroCollection.Count();
  if (fs::exists(dir / GameDataLoader::HeroLevelFile(heroes), ec))
    return FaultInFile("heroes.csv", heroes + 2,
                     "has " + std::to_string(heroes) + " heroes, but " +
                         GameDataLoader::HeroLevelFile(heroes) +
                         " is there too (is the table cut short?)");
  const int bows = t.bowCollection.Count();
  // The same test for bows, blamed on bows.csv in the same way.
  if (fs::exists(dir / GameDataLoader::BowLevelFile(bows), ec))
    return FaultInFile("bows.csv", bows + 2,
                     "has " + std::to_string(bows) + " bows, but " +
                         GameDataLoader::BowLevelFile(bows) +
                         " is there too (is the table cut short?)");
  // Prices name catalogue entries: one that is not there is the price table's fault.
  const auto& unlocks = t.inAppPurchaseHero.purchaseHeroDatas;
  // The id is held against the catalogue's range as well as GetHero's result, so a non-null answer
  // for an id outside 0 to `heroes` - 1 is not enough to pass.
  for (size_t i = 0; i < unlocks.size(); ++i)
    if (!t.heroCollection.GetHero(unlocks[i].heroId) || unlocks[i].heroId < 0 ||
        unlocks[i].heroId >= heroes)
      return FaultInFile("hero_unlock.csv", static_cast<int>(i) + 2,
                       "hero " + std::to_string(unlocks[i].heroId) + " is not in heroes.csv");
  // Bows are looked up by their own id here, not by position as the heroes are.
  const auto& bowUnlocks = t.bowHeroCollection._bowIdForHeroList;
  for (size_t i = 0; i < bowUnlocks.size(); ++i)
    if (!t.bowCollection.FindBowById(bowUnlocks[i].bowID))
      return FaultInFile("bow_unlock.csv", static_cast<int>(i) + 2,
                       "bow " + std::to_string(bowUnlocks[i].bowID) + " is not in bows.csv");
  // Comes last because the wave check needs the bows. `t` goes in both as the tables to read and,
  // through its campaign member, as the target; the target is written only at the end of a
  // successful load.
  return CampaignLoader::LoadAll(dir, t, t.campaign);
}

}  // namespace

const std::vector<std::string>& GameDataLoader::FixedTables() {
  // Copied from Tables() on the first call. The numbered level files and the campaign's files are
  // not in it, since their names don't come from that list.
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
  // An unset or empty variable is passed over in silence; one that names no folder is logged, and
  // the default folder is used instead. The error code makes is_directory answer false where it
  // would otherwise throw.
  if (const char* env = std::getenv("STAIRSHOT_DATA_ROOT"); env && *env) {
    if (fs::is_directory(env, ec)) return env;
    engine::Debug::LogWarning(std::string("STAIRSHOT_DATA_ROOT is not a folder: ") + env);
  }
  return engine::AssetRoot() / "data";
}

TableStatus GameDataLoader::LoadAll(const fs::path& dataDir, GameTables& out) {
  try {
    // Everything goes into a new object first, so after a fault `out` still holds its earlier
    // tables, never a mix of old and new.
    GameTables fresh;
    TableStatus status = LoadEverything(dataDir, fresh);
    if (status.ok()) out = std::move(fresh);
    return status;
  } catch (const std::exception& e) {
    // Only running out of memory gets here; the caller still gets an answer.
    return TableStatus::Fail(0, 0, std::string("loading failed: ") + e.what());
  }
}
