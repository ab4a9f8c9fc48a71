/*
 * Rebuilds the list of ownable bows in row order and finds entries by a linear scan.
 */
#include "progression/BowHeroCollection.hpp"

#include "gamedata/RowReader.hpp"

const BowHeroData* BowHeroCollection::FindByBowId(int bowId) const {
  for (const BowHeroData& b : _bowIdForHeroList)
    if (b.bowID == bowId) return &b;
  return nullptr;
}

TableStatus BowHeroCollection::LoadDataBowHero(std::string_view text) {
  // Cleared before reading, so a load that fails does not bring the old list back.
  _bowIdForHeroList.clear();
  return RowReader::EachRow(text, [this](RowReader& r) {
    BowHeroData d;
    d.bowID = r.Int("bowID");
    d.effectName = r.Text("bowEffect");
    d.itemPriceUnlock = r.ItemCell("itemPriceUnlock");
    if (r.ok()) _bowIdForHeroList.push_back(std::move(d));
  });
}
