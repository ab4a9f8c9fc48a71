/*
 * Translates resource kinds and currency ids to their text names and back, using two constant
 * tables in which the position stands for the enum value. Kinds start at 0 and currencies at -1,
 * so only the currency functions shift the index by one. Values and names that are not in the
 * tables give an empty text or no value, never an exception.
 */
#include "profile/TypeResources.hpp"

#include <array>

namespace {

// The order must follow the values of TypeResources, since both directions use the index as the
// value. Raising the size without adding a name would leave an empty last entry, which an empty
// text would then match when parsed.
constexpr std::array<std::string_view, 21> kTypeNames = {"None",
                                                         "Resources",
                                                         "PowerUp",
                                                         "Skin",
                                                         "Accessory",
                                                         "Level",
                                                         "EventCoin",
                                                         "Materials",
                                                         "Recipes",
                                                         "Cards",
                                                         "Crystals",
                                                         "KeyItem",
                                                         "Hero",
                                                         "FragmentAccessory",
                                                         "FragmentRarityAccessory",
                                                         "ChestItem",
                                                         "RarityItem",
                                                         "NewInventoryItem",
                                                         "BoosterItem",
                                                         "Bow",
                                                         "NonConsume"};

// Index i names the value i - 1, so None (-1) sits first.
constexpr std::array<std::string_view, 9> kValueNames = {"None",
                                                         "Gold",
                                                         "Gem",
                                                         "Stamina",
                                                         "SpinTicket",
                                                         "FireArrow_Booster",
                                                         "Shield_Booster",
                                                         "Healing_Booster",
                                                         "Three_Arrow_Booster"};

}  // namespace

// The range check matters because an enum can hold a number outside its table, for example after a
// cast. The returned view points at a literal and stays valid for the whole run.
std::string_view TypeResourcesName(TypeResources type) {
  const int i = static_cast<int>(type);
  if (i < 0 || i >= static_cast<int>(kTypeNames.size())) return {};
  return kTypeNames[i];
}

// The match is exact, including upper and lower case. "None" is a found name and gives the kind
// with value 0, which differs from the nullopt of an unknown name.
std::optional<TypeResources> ParseTypeResources(std::string_view name) {
  for (size_t i = 0; i < kTypeNames.size(); ++i)
    if (kTypeNames[i] == name) return static_cast<TypeResources>(i);
  return std::nullopt;
}

std::string_view TypeResourcesValueName(TypeResourcesValue value) {
  // Adding 1 undoes the offset of the table: Gem has value 1 and is read at index 2, while None,
  // -1, is read at index 0.
  const int i = static_cast<int>(value) + 1;
  if (i < 0 || i >= static_cast<int>(kValueNames.size())) return {};
  return kValueNames[i];
}

// Reverses the shift of TypeResourcesValueName: "SpinTicket" is found at index 4 and gives value
// 3. The index is made signed first, so that index 0 becomes -1 and not a huge unsigned number.
std::optional<TypeResourcesValue> ParseTypeResourcesValue(std::string_view name) {
  for (size_t i = 0; i < kValueNames.size(); ++i)
    if (kValueNames[i] == name) return static_cast<TypeResourcesValue>(static_cast<int>(i) - 1);
  return std::nullopt;
}
