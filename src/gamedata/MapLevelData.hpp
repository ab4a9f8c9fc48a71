#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "gamedata/MapDataLevel.hpp"
#include "gamedata/MapTotalLevel.hpp"
#include "gamedata/SpawnMapList.hpp"
#include "gamedata/SpawnPoint.hpp"
#include "gamedata/StarRewardDataSave.hpp"
#include "gamedata/TableError.hpp"
#include "gamedata/TypeLevelMap.hpp"

/// The map manager's state without any engine object: the campaign's map definitions, the
/// stage being played, the player's progress, and every query and import over them.
///
/// The stage being played is `processingMapId` / `processingStageId`; whoever advances the
/// campaign (the data manager) sets them, and the "current stage" queries read only them.
class MapLevelData {
 public:
  int processingMapId = 0;
  int processingStageId = 0;
  TypeLevelMap processingDifficulty = TypeLevelMap::Normal;
  int mapIdSelected = 0;
  int stageIdSelected = 0;
  std::vector<MapTotalLevel> listAllMap;  // index = map id
  float persentBonus = 0.5f;
  /// The player's progress, one record per map index: the profile's own list, handed over
  /// with SetProgress when a profile loads. Null until then.
  std::vector<MapDataLevel>* listDataMapLevel = nullptr;

  MapLevelData() = default;
  MapLevelData(MapLevelData&&) = default;
  MapLevelData& operator=(MapLevelData&&) = default;

  /// Uses `list` (owned by the profile) as the progress from now on; null forgets it.
  void SetProgress(std::vector<MapDataLevel>* list) { listDataMapLevel = list; }

  // Definitions. Indices outside the lists give null.
  const MapLevel* GetStage() const { return GetStage(processingMapId, processingStageId); }
  const MapLevel* GetStage(int mapId, int stageId) const;
  const MapLevel* GetDataStageRaw(int mapId, int stageId) const { return GetStage(mapId, stageId); }
  const StageData* GetStageByIdAndType(int mapId, int stageId, TypeLevelMap difficulty) const;
  /// Boss factors of the map at `processingMapId`, or null when it is not defined.
  const BossPropertiesFollowMap* GetBossPropertiesData() const;
  int NumberMap() const { return static_cast<int>(listAllMap.size()); }
  /// The Normal gold of the stage being played (whatever the difficulty); 0 without one.
  int GetStageGoldReward() const { return GetStageGoldReward(processingMapId, processingStageId); }
  int GetStageGoldReward(int mapId, int stageId) const;
  /// The gold a rewarded video pays after the stage being played: twice its gold plus 20.
  int GetCurrentGoldWhenSeeVideo() const { return 2 * GetStageGoldReward() + 20; }
  int GetLevelMap() const { return stageIdSelected + 10 * mapIdSelected; }

  // Progress updates.
  /// Records a stage in the progress (logging its id), making the list and the map records
  /// up to `indexMap` when they are missing.
  void DoneLevelStateGame(TypeLevelMap typeMap, int indexMap, int stageId, int star, int clearTime,
                          int bestTime, int gold);

  // Progress queries.
  const MapDataLevel* GetMapDataLevel(int mapId) const;
  bool IsCompletedStage(TypeLevelMap difficulty, int mapId, int stageId) const;
  /// True for None; otherwise whether the map's last stage is complete in that difficulty.
  bool IsCompletedMap(TypeLevelMap typeMap, int mapId) const;
  /// A stage opens when it or the one before it is complete; the first stage of a map is
  /// open in Hard and Nightmare and on map 0, else when the previous map's last Normal stage
  /// is complete.
  bool IsUnlocked(TypeLevelMap difficulty, int mapId, int stageId) const;
  /// The hardest difficulty the stage is complete in; Normal when none.
  TypeLevelMap GetLevelMapMaxPass(int mapId, int stageId) const;
  /// The hardest difficulty the stage is open in; None when none.
  TypeLevelMap GetLevelMapMaxUnlock(int mapId, int stageId) const;
  static int GetTypeMapIndex(TypeLevelMap typeMap);
  /// The record of the stage at position `indexState` of map `indexMap`, matched by its id.
  const MapDataState* GetmapDataState(TypeLevelMap typeMap, int indexMap, int indexState) const;
  const MapDataState* GetDataStage(TypeLevelMap difficulty, int mapId, int stageId) const;

  // Stars.
  int GetMapStar(int mapId, int stageId, TypeLevelMap difficulty) const;
  /// Stars of stage ids 0 .. (record count - 1) of the difficulty: a record whose id is at
  /// or past the record count is not counted.
  int GetMapStar(int mapId, TypeLevelMap difficulty) const;
  int GetMapStar(int mapId) const;
  int GetMapStar() const;
  /// A fresh tier state for the map's tiers in that difficulty (none for unknown ones).
  StarRewardDataSave CreateStarRewardDataSave(int mapId, TypeLevelMap difficulty) const;

  // Imports.
  /// Rebuilds `listAllMap`: map i is named "Map i", gets one stage per wave file in order
  /// (stage ids = positions until the level data names them) and three empty star-reward
  /// lists. On a fault the maps held before stay.
  TableStatus LoadAllMapDataSpawn(const std::vector<SpawnMapList>& dataAllmap,
                                  const WaveCheck& check);
  /// Stage ids, names and per-difficulty gold and items: "mapId", "stageId", "difficulty",
  /// "goldReward" (empty = 0), "stageRewardList" (items joined by '~'). Rows past the
  /// defined maps or stages are skipped.
  TableStatus LoadLevelData(std::string_view table);
  /// Boss factors per map: "increaseHP", "increaseDamage", "increaseAccuracyRate" (a~b),
  /// "mapId". A later row for a map replaces an earlier one.
  TableStatus LoadBossProperties(std::string_view table);
  /// Star tiers from the headerless five-field file. Stops at the first line without five
  /// fields, logging "File:<name> corrupted" unless it was blank; returns false then.
  /// The star-reward file's faults, with line and column: every line is blank or holds
  /// map,difficulty,stars,items,accessories with numbers that read.
  static TableStatus CheckMapStarReward(std::string_view text);
  bool LoadMapStarReward(std::string_view text, std::string_view fileName);

 private:
  int LastStageId(int mapId) const;
  std::vector<MapDataLevel>& ProgressForWriting();

  std::unique_ptr<std::vector<MapDataLevel>> ownProgress_;  // until a profile hands one over
};
