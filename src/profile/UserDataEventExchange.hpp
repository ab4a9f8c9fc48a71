/*
 * Counts claims per exchange id, with one entry for each id that the first claim creates.
 */
#pragma once
#include <vector>

#include "profile/RewardedExchange.hpp"
#include "profile/TimeEvent.hpp"

/// State of the exchange event. Saved with the account.
struct UserDataEventExchange {
  TimeEvent timeEvent;
  std::vector<RewardedExchange> rewardedEvent;

  // An id without an entry counts as 0 claims.
  int NumberTimesClaim(int id) const {
    for (const RewardedExchange& r : rewardedEvent)
      if (r.id == id) return r.times;
    return 0;
  }
  void ClaimExchange(int id) {
    for (RewardedExchange& r : rewardedEvent)
      if (r.id == id) {
        ++r.times;
        // Leaves before the push below, which is only for ids not found yet.
        return;
      }
    rewardedEvent.push_back({id, 1});
  }

  template <class V>
  void Fields(V& v) {
    v("timeEvent", timeEvent);
    v("rewardedEvent", rewardedEvent);
  }
};
