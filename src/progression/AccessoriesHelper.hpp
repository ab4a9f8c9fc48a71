#pragma once
#include <string>
#include <vector>

#include "gamedata/RowReader.hpp"
#include "profile/Item.hpp"
#include "progression/AccessoriesData.hpp"
#include "progression/ItemRange.hpp"

/// Look-ups that never fail, and the readers of item lists inside table cells.
/// The cell readers report a bad piece through the row reader's error.
class AccessoriesHelper {
 public:
  /// The accessory with that id, or an empty one (no properties, no required heroes).
  static const AccessoryData& GetAccessoryData(const AccessoriesData& data, int id);
  /// The property with that id, or an empty one with no effect.
  static const PropertyData& GetPropertyData(const AccessoriesData& data, int id);

  /// "id:amount" pieces joined by '~', each an item of `type`; no such column gives none.
  static std::vector<Item> GetListItemFromDictionary(TypeResources type, RowReader& row,
                                                     const std::string& key);
  /// Item texts joined by '~' in the required column `key`.
  static std::vector<Item> GetListItemFromDictionary(RowReader& row, const std::string& key);
  /// Item texts from the columns `keyDict`0 … `keyDict`49, in column order; missing or empty
  /// cells are skipped.
  static std::vector<Item> GetListItemFromDictionary(const std::string& csvname, RowReader& row,
                                                     const std::string& keyDict);
  /// Range items from the columns "rewardRange_0" … "rewardRange_49", as above.
  static std::vector<ItemRange> GetListItemRangeFromDictionary(const std::string& csvname,
                                                               RowReader& row);

  static constexpr int NUMBERED_COLUMNS = 50;
};
