/*
 * Keeps the last chosen stage in a singleton; SaveDataPVE replaces the stage fields together and
 * leaves typeMode and heroId alone.
 */
#pragma once
#include "foundation/SingletonMonoDontDestroy.hpp"
#include "gamedata/TypeLevelMap.hpp"
#include "gamedata/TypeMode.hpp"

/// Remembers the stage being started from the map screen.
class DataSceneManager : public SingletonMonoDontDestroy<DataSceneManager> {
 public:
  static constexpr const char* kTypeName = "DataSceneManager";

  TypeMode typeMode = TypeMode::None;
  TypeLevelMap typeLevelMap = TypeLevelMap::Normal;
  int mapId = 0;
  int stageId = 0;
  int ratioGold = 1;
  int currentMapId = -1;
  int heroId = -1;

  void Init() {}
  // mapId and currentMapId receive the same map, but before the first save they differ: 0 against
  // -1.
  void SaveDataPVE(TypeLevelMap type, int map, int stage, int goldRatio) {
    typeLevelMap = type;
    mapId = map;
    stageId = stage;
    ratioGold = goldRatio;
    currentMapId = map;
  }
};
