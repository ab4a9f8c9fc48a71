#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "progression/BaseItem.hpp"
#include "progression/RarityType.hpp"

/// An accessory a hero can wear, with the ids of the stat effects it brings.
struct AccessoryData : BaseItem {
  std::string spineBoneName;
  RarityType rarity = RarityType::Common;
  std::vector<int> listIdsPropertype;
  std::vector<int> heroIDRequired;
  int levelRequired = 0;
  int battlePoint = 0;
  int battlePointInc = 0;
  float fragmentRate = 0;  // cumulative percentage within its rarity after import
  std::string pathSprite = "Texture2D/EquipPlayer/";

  /// Stars shown for the rarity: Common 1 … Legendary 4.
  int GetStar() const { return static_cast<int>(rarity) + 1; }
  /// Text key of the rarity: "common", "rare", "epic" or "legendary".
  std::string_view GetRarityKey() const;
  /// Only some heroes may wear it (any required id ≥ 0).
  bool isRequiredHero() const;
};
