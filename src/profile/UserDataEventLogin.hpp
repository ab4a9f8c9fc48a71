#pragma once
#include <vector>

#include "profile/TimeEvent.hpp"

/// State of the login event. Saved with the account.
struct UserDataEventLogin {
  std::vector<int> allRewardLoginReceived;
  int numberDayLogin = 0;
  TimeEvent timeEvent;

  template <class V>
  void Fields(V& v) {
    v("allRewardLoginReceived", allRewardLoginReceived);
    v("numberDayLogin", numberDayLogin);
    v("timeEvent", timeEvent);
  }
};
