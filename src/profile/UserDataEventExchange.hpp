#pragma once
#include <vector>

#include "profile/RewardedExchange.hpp"
#include "profile/TimeEvent.hpp"

/// State of the exchange event. Saved with the account.
struct UserDataEventExchange {
  TimeEvent timeEvent;
  std::vector<RewardedExchange> rewardedEvent;

  template <class V>
  void Fields(V& v) {
    v("timeEvent", timeEvent);
    v("rewardedEvent", rewardedEvent);
  }
};
