#pragma once
#include <vector>

/// The enemy kinds that appear on one map.
struct EnemyMapCollection {
  std::vector<int> enemyIds;
};
