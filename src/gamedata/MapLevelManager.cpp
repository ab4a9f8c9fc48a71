/*
 * Replaces the manager's map list with a copy of the loaded one.
 */
#include "gamedata/MapLevelManager.hpp"

#include "gamedata/CampaignTables.hpp"

void MapLevelManager::UseDefinitions(const CampaignTables& tables) {
  data.listAllMap = tables.listAllMap;
}
