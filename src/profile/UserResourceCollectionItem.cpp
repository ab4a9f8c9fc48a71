/*
 * Edits an attached inventory list in place, in one of two shapes chosen at compile time by
 * T::kStacks: a counted entry per item id, or an entry per piece. Attach has to come first, since
 * without a list changes are refused and look-ups find nothing. Items are added and counted by
 * idItem but removed by idOnInventory, while Changed is told the idItem in both cases.
 */
#include "profile/UserResourceCollectionItem.hpp"

#include <algorithm>

template <class T>
void UserResourceCollectionItem<T>::Attach(std::vector<T>* list) {
  list_ = list;
  currentIdOnInventory = -1;
  if (!list_ || list_->empty()) return;
  int largest = std::numeric_limits<int>::min();
  for (const T& e : *list_) largest = std::max(largest, e.idOnInventory);
  // NextId increments before it returns, so with 7 as the largest id this stores 8 and the next
  // new entry gets 9. An empty list keeps -1, and its first entry gets 0.
  currentIdOnInventory = largest == std::numeric_limits<int>::max() ? largest : largest + 1;
}

template <class T>
std::vector<T> UserResourceCollectionItem<T>::DisplayList() const {
  if (!list_) return {};
  if (list_->empty() || !T::kStacks || stackCount <= 0) return *list_;
  std::vector<T> shown;
  for (const T& e : *list_) {
    if (e.count <= 0) continue;
    int left = e.count;
    // Strictly greater, so an exact multiple ends in a full stack and not an empty one: with
    // stackCount 99, 250 shows as 99, 99, 52 and 198 as 99, 99.
    while (left > stackCount) {
      // Parts are copies that keep the stored entry's idOnInventory, so several shown stacks can
      // lead to one entry.
      T part = e;
      part.count = stackCount;
      shown.push_back(part);
      left -= stackCount;
    }
    T rest = e;
    rest.count = left;
    shown.push_back(rest);
  }
  return shown;
}

template <class T>
bool UserResourceCollectionItem<T>::Add(int idItem, int64_t n) {
  if (!list_) return false;
  if constexpr (T::kStacks) {
    for (T& e : *list_) {
      if (e.idItem != idItem) continue;
      // Widened to 64 bits so that the sum is clamped before it is narrowed to int.
      int64_t sum = static_cast<int64_t>(e.count) + n;
      e.count = static_cast<int>(
          std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), limitStackCount));
      Changed(idItem);
      return true;
    }
    T e;
    e.idItem = idItem;
    e.count = static_cast<int>(std::min<int64_t>(n, limitStackCount));
    e.idOnInventory = NextId();
    list_->push_back(e);
  } else {
    for (int64_t i = 0; i < n; ++i) {
      T e;
      e.idItem = idItem;
      e.count = 1;
      e.level = 0;
      e.idOnInventory = NextId();
      list_->push_back(e);
    }
  }
  Changed(idItem);
  return true;
}

template <class T>
bool UserResourceCollectionItem<T>::Subtract(int idOnInventory, int64_t n) {
  if (!list_) return false;
  auto it = std::find_if(list_->begin(), list_->end(),
                         [&](const T& e) { return e.idOnInventory == idOnInventory; });
  if (it == list_->end()) return false;
  // Read before the erase, which invalidates the iterator, because Changed needs it afterwards.
  int idItem = it->idItem;
  if constexpr (T::kStacks) {
    int64_t left = static_cast<int64_t>(it->count) - n;
    // Taking all that is held, or more, removes the entry.
    if (left <= 0)
      list_->erase(it);
    else
      it->count = static_cast<int>(left);
  } else {
    list_->erase(it);
  }
  Changed(idItem);
  return true;
}

template <class T>
std::optional<int64_t> UserResourceCollectionItem<T>::Get(int idItem) const {
  if (!list_) return 0;
  if constexpr (T::kStacks) {
    for (const T& e : *list_)
      if (e.idItem == idItem) return e.count;
    return 0;
  } else {
    return std::count_if(list_->begin(), list_->end(),
                         [&](const T& e) { return e.idItem == idItem; });
  }
}

template <class T>
int UserResourceCollectionItem<T>::FirstIdOnInventory(int idItem) const {
  if (!list_) return -1;
  for (const T& e : *list_)
    if (e.idItem == idItem) return e.idOnInventory;
  return -1;
}

// The template bodies live in this .cpp, so a further item type needs its own instantiation here.
template class UserResourceCollectionItem<ItemStack>;
template class UserResourceCollectionItem<ItemDistinc>;
