#pragma once
#include "profile/ItemInventory.hpp"

/// An inventory entry with its own id within its list, a count and a level.
struct ItemAccessories : ItemInventory {
  int idOnInventory = 0;
  int count = 0;
  int level = 0;

  int Value() const { return count; }

  template <class V>
  void Fields(V& v) {
    v("type", type);
    v("idItem", idItem);
    v("idOnInventory", idOnInventory);
    v("count", count);
    v("level", level);
  }
};
