#pragma once
#include <vector>

#include "profile/AllTimeCounterData.hpp"

/// Claimed achievements and the lifetime counters. Saved with the account.
struct UserAchievementData {
  std::vector<int> achievementClaimed;
  AllTimeCounterData allTimeCounterData;

  /// Merges the counters of another hero slot (from older per-slot texts) into this one:
  /// kills, totals and the score add up, bests keep the best, the earlier creation wins.
  void AddCounter(const AllTimeCounterData& other);

  template <class V>
  void Fields(V& v) {
    v("achievementClaimed", achievementClaimed);
    v("allTimeCounterData", allTimeCounterData);
  }
};
