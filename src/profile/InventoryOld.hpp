#pragma once
#include <vector>

#include "profile/ItemAccessoriesOld.hpp"

/// The inventory of an earlier version; kept in the profile, never used.
struct InventoryOld {
  std::vector<ItemAccessoriesOld> materials;
  std::vector<ItemAccessoriesOld> recipes;
  std::vector<ItemAccessoriesOld> accessories;
  std::vector<ItemAccessoriesOld> cards;
  std::vector<ItemAccessoriesOld> crystals;
  std::vector<ItemAccessoriesOld> keyItem;

  template <class V>
  void Fields(V& v) {
    v("materials", materials);
    v("recipes", recipes);
    v("accessories", accessories);
    v("cards", cards);
    v("crystals", crystals);
    v("keyItem", keyItem);
  }
};
