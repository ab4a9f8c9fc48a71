/*
 * Loads hero unlock prices and finds them by hero id with a linear search.
 */
#include "progression/InAppPurchaseHero.hpp"

#include "gamedata/ContentReader.hpp"
#include "gamedata/RowReader.hpp"

const PurchaseHeroData* InAppPurchaseHero::GetPurchaseHeroData(int heroId) const {
  for (const PurchaseHeroData& p : purchaseHeroDatas)
    if (p.heroId == heroId) return &p;
  // Null means the hero has no price entry. A pointer returned above stays valid until the next
  // Load.
  return nullptr;
}

TableStatus InAppPurchaseHero::Load(std::string_view text) {
  purchaseHeroDatas.clear();
  return RowReader::EachRow(text, [this](RowReader& r) {
    PurchaseHeroData d;
    d.heroId = r.Int("id");
    d.gem = r.Int("priceGem");
    // The cell "3~7" gives map 3 and stage 7.
    const auto stage = ContentReader::ReadVector2Int(r.Text("unlockStage"), '~');
    d.idMapUnlock = stage.x;
    d.idStageUnlock = stage.y;
    if (r.ok()) purchaseHeroDatas.push_back(d);
  });
}
