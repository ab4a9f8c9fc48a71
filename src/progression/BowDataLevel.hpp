#pragma once
#include "profile/Item.hpp"

/// A bow's figures at one stored level and the price of reaching that level.
struct BowDataLevel {
  int Damage = 0;  // added to every arrow the bow fires
  int ArrowNumber = 0;
  Item ItemPriceUpgrade;
};
