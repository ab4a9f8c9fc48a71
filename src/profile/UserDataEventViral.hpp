#pragma once
#include <vector>

#include "profile/TimeEvent.hpp"

/// State of the viral event. Saved with the account.
struct UserDataEventViral {
  std::vector<int> allRewardViralReceived;
  TimeEvent timeEvent;

  template <class V>
  void Fields(V& v) {
    v("allRewardViralReceived", allRewardViralReceived);
    v("timeEvent", timeEvent);
  }
};
