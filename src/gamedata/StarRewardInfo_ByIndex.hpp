#pragma once

/// Whether one star tier is reached and paid. Saved with the profile.
struct StarRewardInfo_ByIndex {
  int _indexGetReward = 0;
  bool _isComplete = false;
  bool _isGetReward = false;
};
