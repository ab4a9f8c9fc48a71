#pragma once
#include "engine/core/Component.hpp"
#include "gamedata/MapLevelData.hpp"

struct CampaignTables;

/// The map manager of the running game: holds the map definitions, the stage being played
/// and the player's progress (see MapLevelData, which tests use on its own).
class MapLevelManager : public engine::Component {
 public:
  MapLevelData data;

  /// Takes a copy of the loaded map definitions; progress and the stage being played stay.
  void UseDefinitions(const CampaignTables& tables);
};
