#pragma once
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gamedata/TableError.hpp"
#include "progression/AccessoryData.hpp"
#include "progression/PropertyData.hpp"

/// Accessories and their stat effects, with look-ups by id.
struct AccessoriesData {
  std::vector<AccessoryData> _accessoriesData;
  std::vector<PropertyData> _propertiesData;

  /// The accessory / property with that id, or null.
  const AccessoryData* FindAccessory(int id) const;
  const PropertyData* FindProperty(int id) const;

  /// Replaces the accessories: "spineBoneName", "rarity" (0–3), "listIdsProperty" and
  /// "heroIdRequired" (ids joined by '~'), "levelRequired", and when present "id" (else the row
  /// position), "name", "localizeName", "spriteName", "battlePoint", "battlePointInc",
  /// "fragmentRate". Fragment rates are then made cumulative per rarity. Ids must be unique.
  TableStatus ReadDataAccessories(std::string_view text);
  /// Replaces the properties; see the property table's columns. Ids must be unique.
  TableStatus ReadDataProperties(std::string_view text);

  /// Turns the fragment rates of each rarity into running percentages ending at 100, in list
  /// order. A rarity whose rates add up to 0 is left as it is.
  static void NormalizeFragmentRates(std::vector<AccessoryData>& accessories);

 private:
  std::unordered_map<int, size_t> _accessoriesDataDict;
  std::unordered_map<int, size_t> _propertiesDataDict;
};
