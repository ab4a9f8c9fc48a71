#pragma once
#include <vector>

#include "profile/Item.hpp"

/// What winning a stage pays in one difficulty.
struct StageData {
  int rwGold = 0;
  std::vector<Item> stageRewardList;
};
