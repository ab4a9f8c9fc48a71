#pragma once
#include <optional>
#include <string_view>

/// Kind of a resource the player owns or is paid. Values are stored, keep them stable.
enum class TypeResources : int {
  None = 0,
  Resources = 1,
  PowerUp = 2,
  Skin = 3,
  Accessory = 4,
  Level = 5,
  EventCoin = 6,
  Materials = 7,
  Recipes = 8,
  Cards = 9,
  Crystals = 10,
  KeyItem = 11,
  Hero = 12,
  FragmentAccessory = 13,
  FragmentRarityAccessory = 14,
  ChestItem = 15,
  RarityItem = 16,
  NewInventoryItem = 17,
  BoosterItem = 18,
  Bow = 19,
  NonConsume = 20,
};

/// Id of an entry of kind `TypeResources::Resources`: currencies and booster stocks.
enum class TypeResourcesValue : int {
  None = -1,
  Gold = 0,
  Gem = 1,
  Stamina = 2,
  SpinTicket = 3,
  FireArrow_Booster = 4,
  Shield_Booster = 5,
  Healing_Booster = 6,
  Three_Arrow_Booster = 7,
};

/// The enumeration name ("Resources"), or an empty view for a value outside the list.
std::string_view TypeResourcesName(TypeResources type);
/// Exact, case-sensitive match of an enumeration name.
std::optional<TypeResources> ParseTypeResources(std::string_view name);

/// The enumeration name ("Gold"), or an empty view for a value outside the list.
std::string_view TypeResourcesValueName(TypeResourcesValue value);
/// Exact, case-sensitive match of an enumeration name.
std::optional<TypeResourcesValue> ParseTypeResourcesValue(std::string_view name);
