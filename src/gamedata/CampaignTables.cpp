#include "gamedata/CampaignTables.hpp"

#include <string>

const std::map<int, DataLevelConfig>& CampaignTables::dataLevelConfigPVE() const {
  if (_dataLevelConfigPVE.size() != dataEnemyPVE.size()) {
    // A repeated id keeps its first table; BuildLevelConfigPVE reports it at load time.
    _dataLevelConfigPVE.clear();
    for (const DataLevelEnemy& e : dataEnemyPVE) _dataLevelConfigPVE.emplace(e.id, e.dataLevel);
  }
  return _dataLevelConfigPVE;
}

const DataLevelConfig* CampaignTables::GetLevelConfig(int enemyId) const {
  const auto& configs = dataLevelConfigPVE();
  auto it = configs.find(enemyId);
  return it == configs.end() ? nullptr : &it->second;
}

TableStatus CampaignTables::BuildLevelConfigPVE() {
  _dataLevelConfigPVE.clear();
  for (const DataLevelEnemy& e : dataEnemyPVE)
    if (!_dataLevelConfigPVE.emplace(e.id, e.dataLevel).second)
      return TableStatus::Fail(0, 0, "two level tables for enemy " + std::to_string(e.id));
  return TableStatus::Ok();
}
