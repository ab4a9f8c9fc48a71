/*
 * Builds the star-tier record of one map and difficulty, and finds entries in it by tier index.
 */
#include "gamedata/StarRewardDataSave.hpp"

StarRewardDataSave StarRewardDataSave::Create(int mapID, TypeLevelMap typeDiff,
                                              const MapStarReward& tiers) {
  StarRewardDataSave save;
  save.mapID = mapID;
  save.typeDiff = typeDiff;
  for (size_t i = 0; i < tiers.itemStarRewardList.size(); ++i)
    save.listStarRewardInfoByIndex.push_back({static_cast<int>(i), false, false});
  return save;
}

StarRewardInfo_ByIndex* StarRewardDataSave::GetRewardInfoAtIndex(int idx) {
  // Compares the stored index, not the list position; the returned pointer is invalid once the
  // list reallocates.
  for (StarRewardInfo_ByIndex& info : listStarRewardInfoByIndex)
    if (info._indexGetReward == idx) return &info;
  return nullptr;
}
