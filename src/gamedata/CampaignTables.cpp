/*
 * Finds an enemy's level table by id through a cached index of positions in `dataEnemyPVE`. The
 * list is public and can change at any time, so a look-up tests the index against it and rebuilds
 * it when they disagree. Storing positions keeps the index usable when the tables are copied or
 * moved.
 */
#include "gamedata/CampaignTables.hpp"

#include <string>

void CampaignTables::Reindex() const {
  // A repeated id keeps its first table; BuildLevelConfigPVE reports it at load time.
  _dataLevelConfigPVE.clear();
  for (size_t i = 0; i < dataEnemyPVE.size(); ++i)
    _dataLevelConfigPVE.emplace(dataEnemyPVE[i].id, i);
}

std::map<int, const DataLevelConfig*> CampaignTables::dataLevelConfigPVE() const {
  std::map<int, const DataLevelConfig*> view;
  for (const DataLevelEnemy& e : dataEnemyPVE) view.emplace(e.id, &e.dataLevel);
  return view;
}

const DataLevelConfig* CampaignTables::GetLevelConfig(int enemyId) const {
  auto find = [&]() -> const DataLevelConfig* {
    auto it = _dataLevelConfigPVE.find(enemyId);
    // The id is compared again because two entries that swapped places leave the sizes equal but
    // the positions stale.
    if (it == _dataLevelConfigPVE.end() || it->second >= dataEnemyPVE.size() ||
        dataEnemyPVE[it->second].id != enemyId)
      return nullptr;
    return &dataEnemyPVE[it->second].dataLevel;
  };
  if (_dataLevelConfigPVE.size() != dataEnemyPVE.size()) Reindex();
  if (const DataLevelConfig* c = find()) return c;
  Reindex();  // the list changed in place since the index was made
  // An id without a table also gets here, so each miss costs a rebuild.
  return find();
}

TableStatus CampaignTables::BuildLevelConfigPVE() {
  _dataLevelConfigPVE.clear();
  for (size_t i = 0; i < dataEnemyPVE.size(); ++i)
    if (!_dataLevelConfigPVE.emplace(dataEnemyPVE[i].id, i).second)
      return TableStatus::Fail(0, 0,
                               "two level tables for enemy " + std::to_string(dataEnemyPVE[i].id));
  return TableStatus::Ok();
}
