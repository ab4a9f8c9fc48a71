#pragma once
#include <vector>

#include "gamedata/MapDataState.hpp"
#include "gamedata/TypeLevelMap.hpp"

/// The player's stage records of one map, one list per difficulty. Saved with the profile:
/// keep the six lists and their order, even the three no query reads.
struct MapDataLevel {
  std::vector<MapDataState> listDataState;  // Normal
  std::vector<MapDataState> listDataStateHard;
  std::vector<MapDataState> listDataStateExtems;
  std::vector<MapDataState> listDataStateNightMate;
  std::vector<MapDataState> listDataStateHell;
  std::vector<MapDataState> listDataEasy;

  /// The list a difficulty records in: Hard and Nightmare their own, any other Normal's.
  std::vector<MapDataState>& GetDataMap(TypeLevelMap typeMap);
  const std::vector<MapDataState>& GetDataMap(TypeLevelMap typeMap) const;

  /// The first record of that stage, or null.
  MapDataState* GetStageById(TypeLevelMap typeMap, int stageId);
  const MapDataState* GetStageById(TypeLevelMap typeMap, int stageId) const;
  /// Whether that stage's record is complete; false without one.
  bool CheckCompelte(TypeLevelMap typeMap, int stageId) const;

  /// Records a finished or reached stage. Times are in seconds and stored as (minutes,
  /// seconds). A new record is complete; an existing one keeps its best star and takes the
  /// new times and gold.
  void UpdateDataState(int mapId, TypeLevelMap typeMap, int stageId, int star, int clearTime,
                       int bestTime, int gold);
  /// Appends a record to the difficulty's list.
  void AddMapDataState(TypeLevelMap typeMap, const MapDataState& state);

  template <class V>
  void Fields(V& v) {
    v("listDataState", listDataState);
    v("listDataStateHard", listDataStateHard);
    v("listDataStateExtems", listDataStateExtems);
    v("listDataStateNightMate", listDataStateNightMate);
    v("listDataStateHell", listDataStateHell);
    v("listDataEasy", listDataEasy);
  }
};
