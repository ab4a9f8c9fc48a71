#pragma once
#include <string_view>

#include "gamedata/TableError.hpp"

/// The gift for a level up.
struct BonusLevelUp {
  int gem = 0;
  int stamina = 0;

  /// Columns "soul" (gems) and "stamina"; each row overwrites, so the last row wins.
  TableStatus LoadData(std::string_view text);
};
