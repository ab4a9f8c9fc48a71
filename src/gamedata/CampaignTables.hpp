#pragma once
#include <cstddef>
#include <map>
#include <vector>

#include "gamedata/DataLevelEnemy.hpp"
#include "gamedata/EnemyCollection.hpp"
#include "gamedata/EnemyMapCollection.hpp"
#include "gamedata/MapTotalLevel.hpp"
#include "gamedata/TableError.hpp"

/// The campaign's authored data: enemy catalogue, enemy level tables, enemy lists and the
/// map definitions. A plain value, loaded once at start-up (CampaignLoader).
struct CampaignTables {
  EnemyCollection enemyCollection;
  std::vector<DataLevelEnemy> dataEnemyPVE;             // one level table per enemy kind
  std::vector<EnemyMapCollection> listEnemyCollection;  // index = map id
  std::vector<int> listBossCollection;
  std::vector<MapTotalLevel> listAllMap;  // index = map id; MapLevelManager takes a copy

  /// Enemy id → level table, as a view into `dataEnemyPVE` (valid until it changes).
  std::map<int, const DataLevelConfig*> dataLevelConfigPVE() const;
  /// The level table of an enemy id, or null. Follows changes to `dataEnemyPVE`.
  const DataLevelConfig* GetLevelConfig(int enemyId) const;
  /// Rebuilds the id index; fails naming the id when two tables share one.
  TableStatus BuildLevelConfigPVE();

 private:
  void Reindex() const;
  // id → position in dataEnemyPVE; rebuilt when sizes differ or a position no longer matches.
  mutable std::map<int, size_t> _dataLevelConfigPVE;
};
