#pragma once
#include <vector>

#include "profile/UserQuestState.hpp"

/// The daily quests of the account. Saved with the account.
struct UserQuestData {
  int levelRewardQuest = 0;
  std::vector<UserQuestState> allQuestState;

  template <class V>
  void Fields(V& v) {
    v("levelRewardQuest", levelRewardQuest);
    v("allQuestState", allQuestState);
  }
};
