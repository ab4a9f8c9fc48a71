#pragma once
#include "progression/ItemRange.hpp"

/// A range item with a weight, for weighted picks of random rewards.
struct ItemRangeAndRate {
  ItemRange itemRange;
  float rate = 0;
};
