#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/TableError.hpp"
#include "profile/Item.hpp"

/// A bow the hero can own and what unlocking it costs.
struct BowHeroData {
  int bowID = 0;
  std::string effectName;
  Item itemPriceUnlock;
};

/// The ordered list of bows a hero can own.
struct BowHeroCollection {
  std::vector<BowHeroData> _bowIdForHeroList;

  /// The entry for `bowId`, or null.
  const BowHeroData* FindByBowId(int bowId) const;

  /// Replaces the list: "bowID", "bowEffect", "itemPriceUnlock" (an item text).
  TableStatus LoadDataBowHero(std::string_view text);
};
