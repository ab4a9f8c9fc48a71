#pragma once
#include "engine/core/Math.hpp"
#include "gamedata/ObstacleType.hpp"

/// One enemy entry of a wave: who, boss or not, which levels, which obstacle and bow.
struct DataEnemySpawn_Ele {
  int idE = 0;
  bool isSpecial = false;
  ObstacleType obstacleType = ObstacleType::NONE;
  engine::Vector2Int randomLevel;    // lowest and highest level, both drawn
  engine::Vector2Int randNumEnemy;   // enemy count range; carried, the duel fights one
  engine::Vector2Int bowIdAndLevel;  // bow id, stored bow level
};
