/*
 * Holds the state of one level challenge and hands each member to a visitor.
 */
#pragma once
#include <vector>

/// One played level challenge. Saved with the account.
struct ChallengesEventSelected {
  bool isEnd = false;
  int heroId = 0;
  int createIndexSlot = 0;
  int levelMaxReach = 0;
  std::vector<int> rewarded;
  std::vector<int> rewardedSkinIds;

  // A renamed member must keep its string, which is its name to the visitor.
  template <class V>
  void Fields(V& v) {
    v("isEnd", isEnd);
    v("heroId", heroId);
    v("createIndexSlot", createIndexSlot);
    v("levelMaxReach", levelMaxReach);
    v("rewarded", rewarded);
    v("rewardedSkinIds", rewardedSkinIds);
  }
};
