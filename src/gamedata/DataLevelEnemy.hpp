#pragma once
#include "gamedata/DataLevelConfig.hpp"

/// The level table of one enemy kind.
struct DataLevelEnemy {
  int id = 0;
  DataLevelConfig dataLevel;
};
