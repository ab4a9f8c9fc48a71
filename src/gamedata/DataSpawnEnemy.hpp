#pragma once
#include <vector>

#include "gamedata/DataTurnEnemy.hpp"

/// One round of a stage: the turns of a run of lines with the same round key.
struct DataSpawnEnemy {
  int spawnPointid = 0;  // the round key written in the file
  std::vector<DataTurnEnemy> dataSpawnPoint;
};
