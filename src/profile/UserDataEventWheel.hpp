#pragma once
#include <vector>

#include "profile/TimeEvent.hpp"

/// State of the wheel event. Saved with the account.
struct UserDataEventWheel {
  bool claimedFreeTurn = false;
  int roll = 0;
  std::vector<int> listIdReward;
  TimeEvent timeEvent;

  /// More rolls; tells the menu's event notice.
  void IncreaseEventWheelRoll(int count);
  bool ClaimedRollPrize(int id) const {
    for (int r : listIdReward)
      if (r == id) return true;
    return false;
  }

  template <class V>
  void Fields(V& v) {
    v("claimedFreeTurn", claimedFreeTurn);
    v("roll", roll);
    v("listIdReward", listIdReward);
    v("timeEvent", timeEvent);
  }
};
