/*
 * Derives the rarity's text key and the hero restriction from the accessory's own fields.
 */
#include "progression/AccessoryData.hpp"

#include <algorithm>

std::string_view AccessoryData::GetRarityKey() const {
  switch (rarity) {
    case RarityType::Common:
      return "common";
    case RarityType::Rare:
      return "rare";
    case RarityType::Epic:
      return "epic";
    case RarityType::Legendary:
      return "legendary";
  }
  return "common";
}

bool AccessoryData::isRequiredHero() const {
  // A list holding only negative ids, such as {-1}, restricts nobody.
  return std::any_of(heroIDRequired.begin(), heroIDRequired.end(), [](int id) { return id >= 0; });
}
