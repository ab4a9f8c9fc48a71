#pragma once

/// Whether one star tier is reached and paid. Saved with the profile.
struct StarRewardInfo_ByIndex {
  int _indexGetReward = 0;
  bool _isComplete = false;
  bool _isGetReward = false;

  template <class V>
  void Fields(V& v) {
    v("_indexGetReward", _indexGetReward);
    v("_isComplete", _isComplete);
    v("_isGetReward", _isGetReward);
  }
};
