/*
 * Loads the campaign files in dependency order and checks each against what is already loaded.
 * LoadAll passes one CampaignTables through LoadEnemies, LoadEnemyLists and LoadMaps: the enemy
 * and boss lists are checked against the catalogue, and the map count against the enemy lists, so
 * the three steps can't change places. Each helper returns a TableStatus, the first fault ends the
 * load, and Named or FileFault puts the file name on it. The caller's tables are assigned only
 * after the last step has succeeded.
 */
#include "gamedata/CampaignLoader.hpp"

#include <algorithm>
#include <utility>

#include "gamedata/CSVReader.hpp"
#include "gamedata/GameTables.hpp"
#include "gamedata/MapLevelData.hpp"
#include "gamedata/RowReader.hpp"

namespace fs = std::filesystem;

namespace {

// Fills in the file only when the error has none yet, so a name set by a deeper call is kept and
// wrapping a status twice changes nothing.
TableStatus Named(TableStatus status, const std::string& file) {
  if (!status.ok() && status.error->file.empty()) status.error->file = file;
  return status;
}

TableStatus FileFault(const std::string& file, int line, std::string message) {
  return Named(TableStatus::Fail(line, line > 0 ? 1 : 0, std::move(message)), file);
}

TableStatus Read(const fs::path& dir, const std::string& file, std::string& text) {
  return Named(CSVReader::LoadText(dir / file, text), file);
}

// A table the campaign cannot do without: read, and it must have data rows.
TableStatus ReadRequired(const fs::path& dir, const std::string& file, std::string& text) {
  // The row check runs only on text that was read, so a read error isn't replaced by a complaint
  // about missing rows.
  TableStatus status = Read(dir, file, text);
  if (status.ok()) status = Named(RowReader::RequireRows(text), file);
  return status;
}

// A path a table names, inside the data folder; empty when it leads anywhere else.
fs::path InsideDataFolder(const fs::path& dir, const std::string& named) {
  // `dir / rel` drops `dir` when `rel` is absolute. On Windows "C:a.csv" has a root name and
  // "\a.csv" a root directory without being absolute, so all three are tested.
  const fs::path rel(named);
  if (named.empty() || rel.is_absolute() || rel.has_root_name() || rel.has_root_directory())
    return {};
  // Any ".." is refused, even one that would end up inside again, such as "maps/../maps/a.csv".
  for (const fs::path& part : rel)
    if (part == "..") return {};
  // Links inside the folder may not point out of it either.
  std::error_code ec;
  // Both sides are resolved the same way, otherwise a data folder reached through a link would not
  // match its own files. weakly_canonical accepts a path whose end doesn't exist, so a missing
  // file is left for the read to report.
  const fs::path root = fs::weakly_canonical(dir, ec);
  if (ec) return {};
  const fs::path full = fs::weakly_canonical(dir / rel, ec);
  if (ec) return {};
  // Compared part by part, not as text: as a string "/data" is also the start of "/data2/a.csv",
  // but the parts "data" and "data2" differ.
  auto r = root.begin();
  auto f = full.begin();
  for (; r != root.end(); ++r, ++f)
    if (f == full.end() || *r != *f) return {};
  return full;
}

bool InCatalogue(const CampaignTables& t, int id) {
  return t.enemyCollection.FindEnemyById(id) != nullptr;
}

// Reads the catalogue, then one level file per entry, so `dataEnemyPVE` ends up in catalogue order
// with the catalogue's ids. An enemy whose level file can't be read or has no row ends the load.
TableStatus LoadEnemies(const fs::path& dir, CampaignTables& t) {
  std::string text;
  TableStatus status = Read(dir, CampaignLoader::kEnemies, text);
  if (status.ok()) status = Named(t.enemyCollection.LoadData(text), CampaignLoader::kEnemies);
  if (!status.ok()) return status;
  if (t.enemyCollection.Count() == 0) return FileFault(CampaignLoader::kEnemies, 2, "has no enemy");

  for (const DataObject& enemy : t.enemyCollection.enemyPrefabList) {
    const std::string file = CampaignLoader::EnemyLevelFile(enemy.enemyID);
    DataLevelEnemy levels;
    levels.id = enemy.enemyID;
    status = Read(dir, file, text);
    if (status.ok()) status = Named(levels.dataLevel.LoadDataLevel(text), file);
    if (!status.ok()) return status;
    if (levels.dataLevel.LastLevel() < 0) return FileFault(file, 2, "has no level row");
    t.dataEnemyPVE.push_back(std::move(levels));
  }
  // Two catalogue rows with the same id load the same level file twice and are only caught here,
  // which is why the fault is put on the catalogue and not on a level file.
  return Named(t.BuildLevelConfigPVE(), CampaignLoader::kEnemies);
}

// Needs the catalogue in `t`: every id of both files is looked up there.
TableStatus LoadEnemyLists(const fs::path& dir, CampaignTables& t) {
  std::string text;
  TableStatus status = ReadRequired(dir, CampaignLoader::kMapEnemies, text);
  if (!status.ok()) return status;
  status = RowReader::EachRow(text, [&t](RowReader& r) {
    const int mapId = r.Int("mapId");
    const std::string ids = r.Text("enemyIds");
    // The position in the list is the map id, so each row must carry the number of lists read so
    // far: after maps 0 and 1 the next row has to be 2.
    if (r.ok() && mapId != static_cast<int>(t.listEnemyCollection.size()))
      r.Fail("mapId", "map " + std::to_string(mapId) + " should be " +
                          std::to_string(t.listEnemyCollection.size()) + " (maps in order)");
    EnemyMapCollection list;
    for (auto piece : RowReader::Split(ids, '~')) {
      const auto id = RowReader::ParseInt(piece);
      // Testing r.ok() first keeps the report on the first bad piece of a cell like "4~x~y".
      if (r.ok() && (!id || !InCatalogue(t, *id)))
        r.Fail("enemyIds", RowReader::Quote(piece) + " is not an enemy of the catalogue");
      if (id) list.enemyIds.push_back(*id);
    }
    // A faulty row adds nothing, so the list size stays the number of sound rows that the order
    // check relies on.
    if (r.ok()) t.listEnemyCollection.push_back(std::move(list));
  });
  if (!status.ok()) return Named(status, CampaignLoader::kMapEnemies);

  status = ReadRequired(dir, CampaignLoader::kBossIds, text);
  if (!status.ok()) return status;
  // Unlike the map rows, boss rows may come in any order and may repeat; only their presence in
  // the catalogue is checked.
  status = RowReader::EachRow(text, [&t](RowReader& r) {
    const int id = r.Int("id");
    if (r.ok() && !InCatalogue(t, id))
      r.Fail("id", "boss " + std::to_string(id) + " is not an enemy of the catalogue");
    if (r.ok()) t.listBossCollection.push_back(id);
  });
  return Named(status, CampaignLoader::kBossIds);
}

// The stage list: which wave file each stage of each map reads, maps and stages in order.
TableStatus LoadSpawnMaps(const fs::path& dir, std::vector<SpawnMapList>& maps) {
  std::string text;
  TableStatus status = ReadRequired(dir, CampaignLoader::kSpawnMaps, text);
  if (!status.ok()) return status;
  status = RowReader::EachRow(text, [&maps, &dir](RowReader& r) {
    const int mapId = r.Int("mapId");
    const int stageId = r.Int("stageId");
    const std::string file(RowReader::Trim(r.Text("file")));
    if (!r.ok()) return;
    const int count = static_cast<int>(maps.size());
    if (mapId != count - 1 && mapId != count)
      return r.Fail("mapId", "map " + std::to_string(mapId) + " out of order (maps go 0, 1, ...)");
    if (mapId == count) maps.emplace_back();
    auto& stages = maps.back().dataList;
    // Stages are stored by position, so a row must name the next free one; the first row of a new
    // map has to be stage 0.
    if (stageId != static_cast<int>(stages.size()))
      return r.Fail("stageId", "stage " + std::to_string(stageId) + " of map " +
                                   std::to_string(mapId) + " should be " +
                                   std::to_string(stages.size()));
    // The element keeps the name as the table wrote it, for messages, and the file's whole text;
    // the resolved path serves only for the read.
    SpawnMapElement element;
    element.file = file;
    const fs::path path = InsideDataFolder(dir, file);
    if (path.empty())
      return r.Fail(
          "file", "wave file " + RowReader::Quote(file) + " is not a file inside the data folder");
    // The reader's message is folded into a fault on this row, so the report points at the stage
    // list entry that names the wave file.
    TableStatus read = CSVReader::LoadText(path, element.spawnEnemyData);
    if (!read.ok())
      return r.Fail("file", "cannot read wave file " + RowReader::Quote(file) + " (" +
                                read.error->message + ")");
    stages.push_back(std::move(element));
  });
  if (status.ok() && maps.empty())
    return FileFault(CampaignLoader::kSpawnMaps, 2, "names no stage");
  return Named(status, CampaignLoader::kSpawnMaps);
}

TableStatus LoadMaps(const fs::path& dir, const GameTables& tables, CampaignTables& t) {
  std::vector<SpawnMapList> spawnMaps;
  TableStatus status = LoadSpawnMaps(dir, spawnMaps);
  if (!status.ok()) return status;

  // Every map draws its enemies from its own list.
  if (t.listEnemyCollection.size() < spawnMaps.size())
    return FileFault(CampaignLoader::kMapEnemies,
                     static_cast<int>(t.listEnemyCollection.size()) + 2,
                     "has enemy lists for " + std::to_string(t.listEnemyCollection.size()) +
                         " maps, the stage list has " + std::to_string(spawnMaps.size()));

  // The waves are checked against `t` itself and the bows, so the catalogue, level tables and
  // enemy lists must already be in it.
  MapLevelData maps;
  status = maps.LoadAllMapDataSpawn(spawnMaps, WaveCheck{&t, &tables.bowCollection, {}});
  if (!status.ok()) return status;

  std::string text;
  status = ReadRequired(dir, CampaignLoader::kLevelData, text);
  if (status.ok()) status = Named(maps.LoadLevelData(text), CampaignLoader::kLevelData);
  if (!status.ok()) return status;
  status = ReadRequired(dir, CampaignLoader::kBossProperties, text);
  if (status.ok()) status = Named(maps.LoadBossProperties(text), CampaignLoader::kBossProperties);
  if (!status.ok()) return status;
  // Read without the data-row rule of ReadRequired: CheckMapStarReward alone decides whether the
  // text will do.
  status = Read(dir, CampaignLoader::kStarReward, text);
  if (status.ok())
    status = Named(MapLevelData::CheckMapStarReward(text), CampaignLoader::kStarReward);
  if (!status.ok()) return status;
  // A damaged star file keeps the tiers before the damage and says so in the log.
  maps.LoadMapStarReward(text, CampaignLoader::kStarReward);
  t.listAllMap = std::move(maps.listAllMap);
  return TableStatus::Ok();
}

}  // namespace

std::string CampaignLoader::EnemyLevelFile(int enemyId) {
  return "enemies/enemy_" + std::to_string(enemyId) + "_levels.csv";
}

TableStatus CampaignLoader::LoadAll(const fs::path& dataDir, const GameTables& tables,
                                    CampaignTables& out) {
  // The load has to start from empty tables, because the order checks compare ids with the current
  // list sizes.
  CampaignTables fresh;
  TableStatus status = LoadEnemies(dataDir, fresh);
  if (status.ok()) status = LoadEnemyLists(dataDir, fresh);
  if (status.ok()) status = LoadMaps(dataDir, tables, fresh);
  // The id index built by LoadEnemies survives the move, since it holds positions and not
  // pointers.
  if (status.ok()) out = std::move(fresh);
  return status;
}
