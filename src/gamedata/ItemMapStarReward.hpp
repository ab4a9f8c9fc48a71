#pragma once
#include <vector>

#include "profile/Item.hpp"

/// One star tier of a map: how many stars it needs and what it pays.
struct ItemMapStarReward {
  int starRequired = 0;
  std::vector<Item> rewardList;
};
