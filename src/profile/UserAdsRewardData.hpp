#pragma once
#include "profile/TimeInGame.hpp"

/// Rewarded-video state of the main menu. Saved with the account.
struct UserAdsRewardData {
  bool isEnableVipSkip = true;
  int countVideoMainInDay = 0;
  TimeInGame lastTimeWatchVideo;

  template <class V>
  void Fields(V& v) {
    v("isEnableVipSkip", isEnableVipSkip);
    v("countVideoMainInDay", countVideoMainInDay);
    v("lastTimeWatchVideo", lastTimeWatchVideo);
  }
};
