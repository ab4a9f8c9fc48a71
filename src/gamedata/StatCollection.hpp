#pragma once
#include <string_view>

#include "gamedata/GameConfig.hpp"
#include "gamedata/TableError.hpp"

/// Damage factors of the hit zones: a hit deals trunc(factor × damage).
struct StatCollection {
  float headDamagePercent = GameConfig::percentHead;
  float bodyDamagePercent = GameConfig::percentBody;
  float footDamagePercent = GameConfig::percentFoot;

  /// Columns "headDamage", "bodyDamage", "footDamage"; each row overwrites, the last wins.
  TableStatus LoadConfigDamage(std::string_view text);
};
