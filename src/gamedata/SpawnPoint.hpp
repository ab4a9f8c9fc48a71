#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/DataSpawnEnemy.hpp"
#include "gamedata/TableError.hpp"

struct CampaignTables;
struct BowCollection;

/// What wave entries are checked against while a stage loads; a null part skips its check.
struct WaveCheck {
  const CampaignTables* enemies = nullptr;  // every enemy needs a level table
  const BowCollection* bows = nullptr;      // every bow id and level must exist
  std::string file;                         // named in faults and warnings
};

/// The rounds of a stage, read from its wave file. Stage kinds derive from it.
class SpawnPoint {
 public:
  virtual ~SpawnPoint() = default;

  /// One entry per round, in file order.
  std::vector<DataSpawnEnemy> listDataSpawnEnemyRound;
  // Import cursors: last round key, current round index, last turn key, current turn index.
  int dump_spawn = 0;
  int index_spawn = 0;
  int dump_turn = 0;
  int index_turn = 0;

  const std::vector<DataSpawnEnemy>& ListDataSpawnEnemyRound() const {
    return listDataSpawnEnemyRound;
  }
  int RoundCount() const { return static_cast<int>(listDataSpawnEnemyRound.size()); }

  /// Replaces the rounds with those of a wave file (`dataMap` is its whole text). The first
  /// line is a header and blank lines and "#" comments are passed over; a line of fewer than 8
  /// fields, a field that does not read, an enemy without a level table, a bow that does not exist
  /// or a file without any round stops the import with the line and column named, and the rounds
  /// held before stay. Levels beyond an enemy's table are clamped to its last level, with one
  /// warning for the file.
  virtual TableStatus LoadDataSpawnPoint(std::string_view dataMap, const WaveCheck& check);

  /// The entry fought in `round` (from 0): the round's first turn's first entry. Null for a
  /// round outside the list, or one without turns or entries.
  const DataEnemySpawn_Ele* GetDataEnemyRound(int round) const;

 protected:
  SpawnPoint() = default;
  SpawnPoint(const SpawnPoint&) = default;
  SpawnPoint& operator=(const SpawnPoint&) = default;
  SpawnPoint(SpawnPoint&&) = default;
  SpawnPoint& operator=(SpawnPoint&&) = default;
};
