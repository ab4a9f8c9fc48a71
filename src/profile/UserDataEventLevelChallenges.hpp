#pragma once
#include <vector>

#include "profile/ChallengesEventSelected.hpp"
#include "profile/TimeEvent.hpp"

/// State of the level-challenge event. Saved with the account.
struct UserDataEventLevelChallenges {
  TimeEvent timeEvent;
  std::vector<ChallengesEventSelected> historyChallenges;

  template <class V>
  void Fields(V& v) {
    v("timeEvent", timeEvent);
    v("historyChallenges", historyChallenges);
  }
};
