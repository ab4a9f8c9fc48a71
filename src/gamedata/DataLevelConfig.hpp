#pragma once
#include <string_view>
#include <vector>

#include "gamedata/DataStateConfig.hpp"
#include "gamedata/TableError.hpp"

/// The level tables of one enemy kind. The battle reads only the first state's list.
struct DataLevelConfig {
  std::vector<DataStateConfig> dataState;

  /// The first state's level list, or null when there is none.
  const std::vector<DataLevelEnemyElement>* Levels() const;
  /// Index of the last level of the first state, or -1 when the table is empty.
  int LastLevel() const;

  /// Replaces the tables with one state holding one level per row: "dame", "hp", "critDame",
  /// "critChance", "accuracyRate", "headshotRate" (a value that does not parse is 0) and
  /// "attackRate" ("min~max" or one number, which must parse). Every column must be present.
  TableStatus LoadDataLevel(std::string_view text);
};
