#pragma once
#include <string>
#include <vector>

#include "gamedata/BossPropertiesFollowMap.hpp"
#include "gamedata/MapLevel.hpp"
#include "gamedata/MapStarReward.hpp"
#include "gamedata/TypeLevelMap.hpp"

/// One map of the campaign: its stages, its boss factors and its star tiers.
struct MapTotalLevel {
  std::string name;  // "Map " + index
  TypeLevelMap difficulty = TypeLevelMap::Normal;
  BossPropertiesFollowMap bossProperties;
  std::vector<MapLevel> listStage;            // index = stage id
  std::vector<MapStarReward> listStarReward;  // Normal, Hard, Nightmare
};
