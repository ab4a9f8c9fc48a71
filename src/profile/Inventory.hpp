#pragma once
#include <functional>
#include <vector>

#include "profile/ItemDistinc.hpp"
#include "profile/ItemResources.hpp"
#include "profile/ItemStack.hpp"

/// The player's currencies and items. The resource store works on these lists in place.
struct Inventory {
  static constexpr int priceGold = 100;
  static constexpr int maxSlotFull = 950;

  std::vector<ItemResources> resources;
  std::vector<ItemStack> materials;
  std::vector<ItemDistinc> recipes;
  std::vector<ItemDistinc> accessories;
  std::vector<ItemStack> cards;
  std::vector<ItemStack> crystals;
  std::vector<ItemStack> keyItem;
  std::vector<ItemStack> fragmentAccessories;
  std::vector<ItemStack> fragmentRarityAccessories;
  std::vector<ItemStack> chestItem;

  /// Catalogue rarity of an accessory id (higher sorts first).
  using RarityOf = std::function<int(int idItem)>;

  /// Orders every list but the chest items (recipes keep their order): by id, and
  /// accessories and their fragments by rarity then id (then level) descending.
  void SortAll(const RarityOf& rarity);

  template <class V>
  void Fields(V& v) {
    v("resources", resources);
    v("materials", materials);
    v("recipes", recipes);
    v("accessories", accessories);
    v("cards", cards);
    v("crystals", crystals);
    v("keyItem", keyItem);
    v("fragmentAccessories", fragmentAccessories);
    v("fragmentRarityAccessories", fragmentRarityAccessories);
    v("chestItem", chestItem);
  }
};
