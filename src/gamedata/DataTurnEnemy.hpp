#pragma once
#include <vector>

#include "gamedata/DataEnemySpawn_Ele.hpp"

/// One turn of a round: the entries of a run of lines with the same turn key.
struct DataTurnEnemy {
  std::vector<DataEnemySpawn_Ele> dataEnemyOfTurn;
};
