#pragma once
#include <vector>

#include "gamedata/ItemMapStarReward.hpp"
#include "gamedata/TypeLevelMap.hpp"

/// The star tiers of a map in one difficulty, in file order.
struct MapStarReward {
  TypeLevelMap typeDifficult = TypeLevelMap::None;
  std::vector<ItemMapStarReward> itemStarRewardList;
};
