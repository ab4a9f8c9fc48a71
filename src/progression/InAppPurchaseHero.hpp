#pragma once
#include <string_view>
#include <vector>

#include "gamedata/TableError.hpp"

/// What unlocking a hero costs in gems.
struct PurchaseHeroData {
  int heroId = 0;
  int gem = 0;
  int idMapUnlock = 0;
  int idStageUnlock = 0;
};

/// Hero unlock prices.
struct InAppPurchaseHero {
  std::vector<PurchaseHeroData> purchaseHeroDatas;

  /// The first entry for `heroId`, or null.
  const PurchaseHeroData* GetPurchaseHeroData(int heroId) const;

  /// Replaces the list: "id", "priceGem" and "unlockStage" (map~stage).
  TableStatus Load(std::string_view text);
};
