#pragma once
#include <vector>

#include "gamedata/DataLevelEnemyElement.hpp"

/// An enemy's level list; the index is the level, from 0.
struct DataStateConfig {
  std::vector<DataLevelEnemyElement> dataLevel;
};
