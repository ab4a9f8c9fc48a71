#pragma once
#include "foundation/SingletonMonoDontDestroy.hpp"
#include "gamedata/MapLevelData.hpp"

struct CampaignTables;

/// The map manager of the running game: holds the map definitions, the stage being played
/// and the player's progress (see MapLevelData, which tests use on its own). Persistent:
/// built from "Managers/MapLevelManager" on first use.
class MapLevelManager : public SingletonMonoDontDestroy<MapLevelManager> {
 public:
  static constexpr const char* kTypeName = "MapLevelManager";
  MapLevelData data;

  /// Takes a copy of the loaded map definitions; progress and the stage being played stay.
  void UseDefinitions(const CampaignTables& tables);
};
