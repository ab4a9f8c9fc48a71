#pragma once

/// An inventory entry of an earlier version; kept in the profile as it was stored.
struct ItemAccessoriesOld {
  int idOnInventory = 0;
  int idItem = 0;
  int count = 1;
  int level = 0;

  template <class V>
  void Fields(V& v) {
    v("idOnInventory", idOnInventory);
    v("idItem", idItem);
    v("count", count);
    v("level", level);
  }
};
