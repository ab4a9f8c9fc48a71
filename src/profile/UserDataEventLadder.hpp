/*
 * Keeps the season, wins and received rewards of the ladder beside the event time, and totals the
 * wins on request.
 */
#pragma once
#include <vector>

#include "profile/TimeEvent.hpp"

/// State of the ladder event. Saved with the account.
struct UserDataEventLadder {
  int currentLadderSeason = 0;
  std::vector<int> winLadder;
  std::vector<int> allRewardLadderReceived;
  TimeEvent timeEvent;

  // Summed anew on each call: {2, 0, 3} gives 5, an empty list 0.
  int CurrentWinLadderWeek() const {
    int sum = 0;
    for (int w : winLadder) sum += w;
    return sum;
  }

  template <class V>
  void Fields(V& v) {
    v("currentLadderSeason", currentLadderSeason);
    v("winLadder", winLadder);
    v("allRewardLadderReceived", allRewardLadderReceived);
    v("timeEvent", timeEvent);
  }
};
