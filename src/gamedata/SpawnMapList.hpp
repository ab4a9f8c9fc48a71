#pragma once
#include <vector>

#include "gamedata/SpawnMapElement.hpp"

/// The wave files of one map, one per stage in stage order.
struct SpawnMapList {
  std::vector<SpawnMapElement> dataList;
};
