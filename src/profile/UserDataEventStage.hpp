#pragma once
#include <vector>

#include "profile/TimeEvent.hpp"

/// State of the stage event. Saved with the account.
struct UserDataEventStage {
  std::vector<int> allRewardStageReceived;
  std::vector<int> allIdEventStageComplete;
  TimeEvent timeEvent;

  template <class V>
  void Fields(V& v) {
    v("allRewardStageReceived", allRewardStageReceived);
    v("allIdEventStageComplete", allIdEventStageComplete);
    v("timeEvent", timeEvent);
  }
};
