#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/TableError.hpp"
#include "progression/BowDataLevel.hpp"

/// One bow of the catalogue: its pictures and its record for every stored bow level.
struct BowData {
  int bowID = 0;
  std::string bowName;        // localization key
  std::string bowImage;       // sprite on a character
  std::string bowAvatarOnUI;  // slot icon sprite
  std::string arrowImage;     // arrow sprite
  std::vector<BowDataLevel> _listDataLevel;

  const std::vector<BowDataLevel>& ListDataLevel() const { return _listDataLevel; }
  /// The record at `level`; record 0 for a level outside the table (an empty record when
  /// the table has none).
  const BowDataLevel& GetBowDataLevel(int level) const;

  /// Replaces the level records, one per row: "damage", "arrowNumber" (columns required, an
  /// unreadable value is 0) and "itemPriceUpgrade" (required item text).
  TableStatus LoadDataBowLevel(std::string_view text);
};
