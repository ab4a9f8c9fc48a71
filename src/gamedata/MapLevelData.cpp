/*
 * Joins the campaign's definitions in `listAllMap` with the player's records in `listDataMapLevel`
 * to answer which stages are complete, which are open and how many stars they earned.
 * LoadAllMapDataSpawn has to run first because it builds the maps and stages; the level, boss and
 * star loaders only fill entries that already exist. A finished stage goes through
 * DoneLevelStateGame into the record list of its map, and the queries read it back through
 * GetMapDataLevel. Those queries take a missing list, map or record as no progress.
 */
#include "gamedata/MapLevelData.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "gamedata/CampaignLimits.hpp"
#include "gamedata/ContentReader.hpp"
#include "gamedata/RowReader.hpp"

namespace {

std::string_view DifficultyName(TypeLevelMap t) {
  switch (t) {
    case TypeLevelMap::Normal:
      return "Normal";
    case TypeLevelMap::Hard:
      return "Hard";
    case TypeLevelMap::Nightmare:
      return "Nightmare";
    case TypeLevelMap::None:
      return "None";
  }
  return "";
}

// Items joined by '~'; an empty text is no item. Reads up to the first empty piece when
// `stopAtEmpty`, else treats an empty piece as a fault.
bool ReadItems(std::string_view text, bool stopAtEmpty, std::vector<Item>& out) {
  text = RowReader::Trim(text);
  if (text.empty()) return true;
  for (auto piece : RowReader::Split(text, '~')) {
    piece = RowReader::Trim(piece);
    // For "a~~b" the lenient mode keeps a and ignores b, while the strict mode fails. Items parsed
    // before a failure stay in `out`, so callers must drop the list then.
    if (piece.empty()) {
      if (stopAtEmpty) return true;
      return false;
    }
    auto item = Item::Parse(piece);
    if (!item) return false;
    out.push_back(*item);
  }
  return true;
}

// A map or stage id read from a row: negative ids are faults, ids past the definitions are
// skipped by the caller.
int ReadId(RowReader& r, const std::string& column) {
  const int v = r.Int(column);
  if (r.ok() && v < 0) r.Fail(column, column + " " + std::to_string(v) + " is negative");
  return v;
}

}  // namespace

// Ids are positions: stage 2 is the third entry of its map's list. Anything out of range gives
// null, which the getters built on this pass on as null or 0.
const MapLevel* MapLevelData::GetStage(int mapId, int stageId) const {
  if (mapId < 0 || mapId >= NumberMap()) return nullptr;
  const auto& stages = listAllMap[mapId].listStage;
  if (stageId < 0 || stageId >= static_cast<int>(stages.size())) return nullptr;
  return &stages[stageId];
}

const StageData* MapLevelData::GetStageByIdAndType(int mapId, int stageId,
                                                   TypeLevelMap difficulty) const {
  const MapLevel* stage = GetStage(mapId, stageId);
  const int d = static_cast<int>(difficulty);
  if (!stage || d < 0 || d >= static_cast<int>(stage->listStageByDifficult.size())) return nullptr;
  return &stage->listStageByDifficult[d];
}

// Reads the map selected by `processingMapId`, so that must be set before the call; an index
// outside the definitions gives null.
const BossPropertiesFollowMap* MapLevelData::GetBossPropertiesData() const {
  if (processingMapId < 0 || processingMapId >= NumberMap()) return nullptr;
  return &listAllMap[processingMapId].bossProperties;
}

int MapLevelData::GetStageGoldReward(int mapId, int stageId) const {
  const MapLevel* stage = GetStage(mapId, stageId);
  // Entry 0 is Normal, so this is the Normal gold whatever difficulty is being played.
  return stage ? stage->listStageByDifficult[0].rwGold : 0;
}

// Creates a list only when none is set. `ownProgress_` then owns it and `listDataMapLevel` merely
// points to it; a list that was set from elsewhere is used as it stands and is not owned here.
std::vector<MapDataLevel>& MapLevelData::ProgressForWriting() {
  if (!listDataMapLevel) {
    ownProgress_ = std::make_unique<std::vector<MapDataLevel>>();
    listDataMapLevel = ownProgress_.get();
  }
  return *listDataMapLevel;
}

void MapLevelData::DoneLevelStateGame(TypeLevelMap typeMap, int indexMap, int stageId, int star,
                                      int clearTime, int bestTime, int gold) {
  engine::Debug::Log("Stage ID : " + std::to_string(stageId));
  if (indexMap < 0) {
    engine::Debug::LogWarning("DoneLevelStateGame: map index " + std::to_string(indexMap) +
                              " is negative, nothing recorded");
    return;
  }
  // The list is indexed by map, so gaps are filled with empty records: with one entry and
  // `indexMap` 3, three are added and index 3 becomes valid. The early return above keeps a
  // negative index from reaching the subscript.
  auto& progress = ProgressForWriting();
  while (static_cast<int>(progress.size()) <= indexMap) progress.emplace_back();
  progress[indexMap].UpdateDataState(indexMap, typeMap, stageId, star, clearTime, bestTime, gold);
}

const MapDataLevel* MapLevelData::GetMapDataLevel(int mapId) const {
  if (!listDataMapLevel || mapId < 0 || mapId >= static_cast<int>(listDataMapLevel->size()))
    return nullptr;
  return &(*listDataMapLevel)[mapId];
}

bool MapLevelData::IsCompletedStage(TypeLevelMap difficulty, int mapId, int stageId) const {
  const MapDataLevel* map = GetMapDataLevel(mapId);
  return map && map->CheckCompelte(difficulty, stageId);
}

int MapLevelData::LastStageId(int mapId) const {
  // Maps of any length: the last defined stage; the campaign's last stage id otherwise.
  if (mapId >= 0 && mapId < NumberMap() && !listAllMap[mapId].listStage.empty())
    return static_cast<int>(listAllMap[mapId].listStage.size()) - 1;
  return CampaignLimits::MAX_STAGE_ID;
}

// Only the last stage is looked at, not the ones before it. None is answered first because its
// record look-up would otherwise fall through to the Normal list.
bool MapLevelData::IsCompletedMap(TypeLevelMap typeMap, int mapId) const {
  if (typeMap == TypeLevelMap::None) return true;
  return IsCompletedStage(typeMap, mapId, LastStageId(mapId));
}

// Past stage 0, a stage is open once it or the one before it is complete in the same difficulty:
// Hard stage 4 opens with Hard stage 3. Stage 0 is open outright in difficulties other than
// Normal. In Normal, map 0 is open from the start and map 2 opens with the last stage of map 1.
bool MapLevelData::IsUnlocked(TypeLevelMap difficulty, int mapId, int stageId) const {
  if (stageId > 0)
    return IsCompletedStage(difficulty, mapId, stageId) ||
           IsCompletedStage(difficulty, mapId, stageId - 1);
  if (difficulty != TypeLevelMap::Normal || mapId == 0) return true;
  return IsCompletedStage(TypeLevelMap::Normal, mapId, stageId) ||
         IsCompletedStage(TypeLevelMap::Normal, mapId - 1, LastStageId(mapId - 1));
}

// Tries the hardest difficulty first. Normal is also the answer when nothing is complete, so a
// caller that must tell the two apart needs IsCompletedStage.
TypeLevelMap MapLevelData::GetLevelMapMaxPass(int mapId, int stageId) const {
  for (TypeLevelMap t : {TypeLevelMap::Nightmare, TypeLevelMap::Hard, TypeLevelMap::Normal})
    if (IsCompletedStage(t, mapId, stageId)) return t;
  return TypeLevelMap::Normal;
}

// Same order as GetLevelMapMaxPass, but None here tells the caller that not even Normal is open.
TypeLevelMap MapLevelData::GetLevelMapMaxUnlock(int mapId, int stageId) const {
  for (TypeLevelMap t : {TypeLevelMap::Nightmare, TypeLevelMap::Hard, TypeLevelMap::Normal})
    if (IsUnlocked(t, mapId, stageId)) return t;
  return TypeLevelMap::None;
}

int MapLevelData::GetTypeMapIndex(TypeLevelMap typeMap) {
  const auto& list = CampaignLimits::listTypeMap;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == typeMap) return static_cast<int>(i);
  return 0;
}

// `indexState` is a position in the map's definitions and is translated to that stage's id, so the
// stage must be defined. GetDataStage takes the id directly and needs only a record.
const MapDataState* MapLevelData::GetmapDataState(TypeLevelMap typeMap, int indexMap,
                                                  int indexState) const {
  const MapDataLevel* map = GetMapDataLevel(indexMap);
  const MapLevel* stage = GetStage(indexMap, indexState);
  if (!map || !stage) return nullptr;
  return map->GetStageById(typeMap, stage->stageId);
}

const MapDataState* MapLevelData::GetDataStage(TypeLevelMap difficulty, int mapId,
                                               int stageId) const {
  const MapDataLevel* map = GetMapDataLevel(mapId);
  return map ? map->GetStageById(difficulty, stageId) : nullptr;
}

int MapLevelData::GetMapStar(int mapId, int stageId, TypeLevelMap difficulty) const {
  const MapDataState* s = GetDataStage(difficulty, mapId, stageId);
  return s ? s->star : 0;
}

int MapLevelData::GetMapStar(int mapId, TypeLevelMap difficulty) const {
  const MapDataLevel* map = GetMapDataLevel(mapId);
  if (!map) return 0;
  const int count = static_cast<int>(map->GetDataMap(difficulty).size());
  int sum = 0;
  for (int s = 0; s < count; ++s) sum += GetMapStar(mapId, s, difficulty);
  return sum;
}

int MapLevelData::GetMapStar(int mapId) const {
  int sum = 0;
  for (TypeLevelMap t : CampaignLimits::listTypeMap) sum += GetMapStar(mapId, t);
  return sum;
}

// The overloads nest from the total to map, difficulty and stage. Without a progress list the
// total is 0.
int MapLevelData::GetMapStar() const {
  if (!listDataMapLevel) return 0;
  int sum = 0;
  for (int m = 0; m < static_cast<int>(listDataMapLevel->size()); ++m) sum += GetMapStar(m);
  return sum;
}

// An undefined map or difficulty gets an empty reward, so a record is still created for the pair.
StarRewardDataSave MapLevelData::CreateStarRewardDataSave(int mapId,
                                                          TypeLevelMap difficulty) const {
  const int d = static_cast<int>(difficulty);
  if (mapId >= 0 && mapId < NumberMap() && d >= 0 &&
      d < static_cast<int>(listAllMap[mapId].listStarReward.size()))
    return StarRewardDataSave::Create(mapId, difficulty, listAllMap[mapId].listStarReward[d]);
  return StarRewardDataSave::Create(mapId, difficulty, MapStarReward{});
}

TableStatus MapLevelData::LoadAllMapDataSpawn(const std::vector<SpawnMapList>& dataAllmap,
                                              const WaveCheck& check) {
  // Built aside and moved in at the end, so a fault in one stage leaves `listAllMap` untouched. On
  // success the old definitions go, together with the gold, boss and star data that the other
  // loaders put in them.
  std::vector<MapTotalLevel> maps;
  for (size_t i = 0; i < dataAllmap.size(); ++i) {
    MapTotalLevel map;
    map.name = "Map " + std::to_string(i);
    for (const SpawnMapElement& element : dataAllmap[i].dataList) {
      MapLevel stage;
      // The next free position becomes the id, so the third element gets 2.
      stage.stageId = static_cast<int>(map.listStage.size());
      WaveCheck stageCheck = check;
      stageCheck.file = element.file;
      TableStatus status = stage.LoadDataSpawnPoint(element.spawnEnemyData, stageCheck);
      if (!status.ok()) return status;
      map.listStage.push_back(std::move(stage));
    }
    // Empty reward slots, one per listed difficulty. LoadMapStarReward and
    // CreateStarRewardDataSave index them by difficulty value, so the order of `listTypeMap` must
    // follow those values.
    for (TypeLevelMap t : CampaignLimits::listTypeMap) {
      MapStarReward reward;
      reward.typeDifficult = t;
      map.listStarReward.push_back(std::move(reward));
    }
    maps.push_back(std::move(map));
  }
  listAllMap = std::move(maps);
  return TableStatus::Ok();
}

TableStatus MapLevelData::LoadLevelData(std::string_view table) {
  return RowReader::EachRow(table, [this](RowReader& r) {
    const int mapId = ReadId(r, "mapId");
    const int stageId = ReadId(r, "stageId");
    const int difficulty = r.Int("difficulty");
    if (r.ok() && (difficulty < 0 || difficulty > 2))
      r.Fail("difficulty", "difficulty " + std::to_string(difficulty) + " is not 0, 1 or 2");
    const std::string goldText(RowReader::Trim(r.TextOr("goldReward")));
    const int gold = goldText.empty() ? 0 : r.Int("goldReward");
    std::vector<Item> items;
    const std::string rewards = r.TextOr("stageRewardList");
    if (r.ok() && !ReadItems(rewards, false, items))
      r.Fail("stageRewardList", "\"" + rewards + "\" is not a list of items (Type:id:amount~...)");
    // Ids past the definitions skip the row without a fault, but only after its cells have been
    // checked.
    if (!r.ok() || mapId >= NumberMap()) return;
    auto& stages = listAllMap[mapId].listStage;
    if (stageId >= static_cast<int>(stages.size())) return;
    MapLevel& stage = stages[stageId];
    stage.stageId = stageId;
    // Difficulty 1 and stage id 4 give "Stage Hard_5". The name belongs to the stage and not to
    // one difficulty, so the last row read for a stage sets it.
    stage.name = "Stage " + std::string(DifficultyName(static_cast<TypeLevelMap>(difficulty))) +
                 "_" + std::to_string(stageId + 1);
    stage.listStageByDifficult[difficulty].rwGold = gold;
    stage.listStageByDifficult[difficulty].stageRewardList = std::move(items);
  });
}

TableStatus MapLevelData::LoadBossProperties(std::string_view table) {
  return RowReader::EachRow(table, [this](RowReader& r) {
    BossPropertiesFollowMap boss;
    boss.increaseHP = r.Float("increaseHP");
    boss.increaseDamage = r.Float("increaseDamage");
    const std::string accuracy = r.Text("increaseAccuracyRate");
    // The accuracy cell holds one number or a range a~b, and it is parsed only if it could be
    // read.
    if (r.ok()) {
      if (auto v = ContentReader::ReadValRandom(accuracy))
        boss.increaseAccuracyAndMaxRate = *v;
      else
        r.Fail("increaseAccuracyRate", "\"" + accuracy + "\" is not a number or a~b");
    }
    const int mapId = ReadId(r, "mapId");
    if (r.ok() && mapId < NumberMap()) listAllMap[mapId].bossProperties = boss;
  });
}

// Checks the text without storing anything and is stricter than LoadMapStarReward: a malformed
// accessory pair is reported here but skipped there. Map and difficulty need only be integers;
// their range is not judged.
TableStatus MapLevelData::CheckMapStarReward(std::string_view text) {
  const auto lines = ContentReader::ReadLineContent(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    const int line = static_cast<int>(i) + 1;
    if (RowReader::Trim(lines[i]).empty()) continue;
    const auto f = ContentReader::ReadValInContent(lines[i]);
    // The column points at the first missing or first extra field: 3 fields give column 4, 7
    // fields give column 6.
    if (f.size() != 5)
      return TableStatus::Fail(line, static_cast<int>(std::min<size_t>(f.size(), 5)) + 1,
                               "a star reward line has 5 fields (map,difficulty,stars,items,"
                               "accessories), this one has " +
                                   std::to_string(f.size()));
    const char* names[] = {"map", "difficulty", "stars"};
    for (int c = 0; c < 3; ++c)
      if (!RowReader::ParseInt(f[c]))
        return TableStatus::Fail(
            line, c + 1,
            std::string(names[c]) + " " + RowReader::Quote(f[c]) + " is not an integer");
    std::vector<Item> items;
    if (!ReadItems(f[3], true, items))
      return TableStatus::Fail(
          line, 4, RowReader::Quote(f[3]) + " is not a list of items (Type:id:amount~...)");
    for (auto piece : RowReader::Split(f[4], ';')) {
      piece = RowReader::Trim(piece);
      // Empty pieces are allowed, so a blank field or a trailing ';' passes.
      if (piece.empty()) continue;
      const auto parts = RowReader::Split(piece, ':');
      if (parts.size() != 2 || !RowReader::ParseInt(parts[0]) || !RowReader::ParseInt(parts[1]))
        return TableStatus::Fail(line, 5, RowReader::Quote(piece) + " is not accessoryId:count");
    }
  }
  return TableStatus::Ok();
}

// Appends tiers to the slots LoadAllMapDataSpawn made, so run it after that call and once per set
// of definitions. Tiers stored before a corrupted line remain.
bool MapLevelData::LoadMapStarReward(std::string_view text, std::string_view fileName) {
  auto corrupted = [fileName] {
    engine::Debug::LogError("File:" + std::string(fileName) + " corrupted");
    return false;
  };
  for (std::string_view line : ContentReader::ReadLineContent(text)) {
    const auto f = ContentReader::ReadValInContent(line);
    // A line with no more than one field ends the reading with success, and later lines are
    // ignored. Any other count but 5 is reported as corrupted.
    if (f.size() != 5) return f.size() > 1 ? corrupted() : true;
    const auto mapId = RowReader::ParseInt(f[0]);
    const auto difficulty = RowReader::ParseInt(f[1]);
    const auto stars = RowReader::ParseInt(f[2]);
    ItemMapStarReward tier;
    if (!mapId || !difficulty || !stars || !ReadItems(f[3], true, tier.rewardList))
      return corrupted();
    tier.starRequired = *stars;
    for (auto piece : RowReader::Split(f[4], ';')) {
      const auto parts = RowReader::Split(RowReader::Trim(piece), ':');
      if (parts.size() != 2) continue;  // also the empty piece
      const auto id = RowReader::ParseInt(parts[0]);
      const auto count = RowReader::ParseInt(parts[1]);
      // "12:3" becomes an Accessory item with id 12 and amount 3, placed after the tier's ordinary
      // items.
      if (id && count) tier.rewardList.emplace_back(TypeResources::Accessory, *id, *count);
    }
    // A tier for an undefined map or difficulty is dropped and reading goes on with the next line.
    if (*mapId < 0 || *mapId >= NumberMap()) continue;
    auto& rewards = listAllMap[*mapId].listStarReward;
    if (*difficulty < 0 || *difficulty >= static_cast<int>(rewards.size())) continue;
    rewards[*difficulty].itemStarRewardList.push_back(std::move(tier));
  }
  return true;
}
