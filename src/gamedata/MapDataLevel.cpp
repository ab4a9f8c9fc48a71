/*
 * Keeps the player's stage records for one map. GetDataMap picks the list for a difficulty, and
 * the look-ups and updates here go through it, so its choice decides where a record is written and
 * found again.
 */
#include "gamedata/MapDataLevel.hpp"

#include <algorithm>

namespace {

// Whole minutes and the remaining seconds: 125 becomes (2, 5).
engine::Vector2 MinutesSeconds(int seconds) {
  return {static_cast<float>(seconds / 60), static_cast<float>(seconds % 60)};
}

}  // namespace

std::vector<MapDataState>& MapDataLevel::GetDataMap(TypeLevelMap typeMap) {
  switch (typeMap) {
    case TypeLevelMap::Nightmare:
      return listDataStateNightMate;
    case TypeLevelMap::Hard:
      return listDataStateHard;
    default:
      return listDataState;
  }
}

const std::vector<MapDataState>& MapDataLevel::GetDataMap(TypeLevelMap typeMap) const {
  // The cast lets both overloads share one switch; the non-const version changes nothing, and the
  // list is handed back const.
  return const_cast<MapDataLevel*>(this)->GetDataMap(typeMap);
}

MapDataState* MapDataLevel::GetStageById(TypeLevelMap typeMap, int stageId) {
  for (MapDataState& s : GetDataMap(typeMap))
    if (s.stageID == stageId) return &s;
  return nullptr;
}

const MapDataState* MapDataLevel::GetStageById(TypeLevelMap typeMap, int stageId) const {
  return const_cast<MapDataLevel*>(this)->GetStageById(typeMap, stageId);
}

bool MapDataLevel::CheckCompelte(TypeLevelMap typeMap, int stageId) const {
  const MapDataState* s = GetStageById(typeMap, stageId);
  return s && s->IsComplete();
}

void MapDataLevel::UpdateDataState(int /*mapId*/, TypeLevelMap typeMap, int stageId, int star,
                                   int clearTime, int bestTime, int gold) {
  if (MapDataState* s = GetStageById(typeMap, stageId)) {
    s->star = std::max(s->star, star);
    s->bestTime = MinutesSeconds(bestTime);
    s->clearTime = MinutesSeconds(clearTime);
    s->gold = gold;
    return;
  }
  // No record yet. AddMapDataState appends without looking for a duplicate, so the search above is
  // what keeps this method from adding a second one.
  MapDataState s;
  s.stageID = stageId;
  s.star = star;
  s.clearTime = MinutesSeconds(clearTime);
  s.bestTime = MinutesSeconds(bestTime);
  s.gold = gold;
  s.complete = true;
  AddMapDataState(typeMap, s);
}

void MapDataLevel::AddMapDataState(TypeLevelMap typeMap, const MapDataState& state) {
  GetDataMap(typeMap).push_back(state);
}
