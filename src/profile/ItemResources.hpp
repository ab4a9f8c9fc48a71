#pragma once
#include <cstdint>

#include "profile/ItemInventory.hpp"

/// The amount of one currency or booster stock; `idItem` is its TypeResourcesValue.
struct ItemResources : ItemInventory {
  int64_t value = 0;

  ItemResources() = default;
  ItemResources(int id, int64_t amount) {
    idItem = id;
    value = amount;
  }

  template <class V>
  void Fields(V& v) {
    v("type", type);
    v("idItem", idItem);
    v("value", value);
  }
};
