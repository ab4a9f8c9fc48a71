#include "profile/Inventory.hpp"

#include <utility>

namespace {

// The exchange sort the saved order has always come from: for each p, every earlier q is
// swapped with p when p must come first. Kept as is so stored lists keep their order.
template <class T, class Before>
void ExchangeSort(std::vector<T>& list, Before before) {
  for (size_t p = 1; p < list.size(); ++p)
    for (size_t q = 0; q < p; ++q)
      if (before(list[p], list[q])) std::swap(list[p], list[q]);
}

bool ById(const ItemAccessories& a, const ItemAccessories& b) {
  return a.idItem < b.idItem;
}

}  // namespace

void Inventory::SortAll(const RarityOf& rarity) {
  auto rare = [&](int id) { return rarity ? rarity(id) : 0; };
  ExchangeSort(materials, ById);
  // Recipes have no sort key: they keep the order they were granted in.
  ExchangeSort(accessories, [&](const ItemDistinc& a, const ItemDistinc& b) {
    int ra = rare(a.idItem), rb = rare(b.idItem);
    if (ra != rb) return ra > rb;
    if (a.idItem != b.idItem) return a.idItem > b.idItem;
    return a.level > b.level;
  });
  ExchangeSort(cards, ById);
  ExchangeSort(crystals, ById);
  ExchangeSort(keyItem, ById);
  ExchangeSort(fragmentAccessories, [&](const ItemStack& a, const ItemStack& b) {
    int ra = rare(a.idItem), rb = rare(b.idItem);
    if (ra != rb) return ra > rb;
    return a.idItem > b.idItem;
  });
  ExchangeSort(fragmentRarityAccessories, ById);
}
