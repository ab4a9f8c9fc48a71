#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "gamedata/GameTables.hpp"
#include "gamedata/TableError.hpp"

/// Loads every table of the data folder, one file per table, in a fixed order.
class GameDataLoader {
 public:
  /// The data folder: $STAIRSHOT_DATA_ROOT when it is a folder, else <exe dir>/../assets/data,
  /// else the source tree's assets/data.
  static std::filesystem::path FindDataRoot();

  /// Fills `out` from `dataDir`. On a fault `out` is left as it was and the error names the
  /// file (relative to `dataDir`), line and column. Never throws.
  static TableStatus LoadAll(const std::filesystem::path& dataDir, GameTables& out);

  /// Files read before the per-hero and per-bow tables, in load order.
  static const std::vector<std::string>& FixedTables();
  static std::string HeroLevelFile(int heroId);  // "hero_<id>_levels.csv"
  static std::string BowLevelFile(int bowId);    // "bow_<id>_levels.csv"
};
