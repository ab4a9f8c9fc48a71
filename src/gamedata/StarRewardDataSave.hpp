#pragma once
#include <vector>

#include "gamedata/MapStarReward.hpp"
#include "gamedata/StarRewardInfo_ByIndex.hpp"
#include "gamedata/TypeLevelMap.hpp"

/// The player's star-tier state of one map in one difficulty. Saved with the profile.
struct StarRewardDataSave {
  int mapID = 0;
  TypeLevelMap typeDiff = TypeLevelMap::Normal;
  std::vector<StarRewardInfo_ByIndex> listStarRewardInfoByIndex;

  /// One fresh info per tier of `tiers`, indices 0, 1, 2 ...
  static StarRewardDataSave Create(int mapID, TypeLevelMap typeDiff, const MapStarReward& tiers);
  /// The info of tier `idx`, or null.
  StarRewardInfo_ByIndex* GetRewardInfoAtIndex(int idx);

  template <class V>
  void Fields(V& v) {
    v("mapID", mapID);
    v("typeDiff", typeDiff);
    v("listStarRewardInfoByIndex", listStarRewardInfoByIndex);
  }
};
