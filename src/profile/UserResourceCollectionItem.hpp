#pragma once
#include <limits>
#include <vector>

#include "profile/ItemDistinc.hpp"
#include "profile/ItemStack.hpp"
#include "profile/UserResource.hpp"

/// Inventory items of one kind: stacked entries (ItemStack) or one entry per piece
/// (ItemDistinc). Each entry gets an id unique within its list when it is made.
template <class T>
class UserResourceCollectionItem : public UserResource {
 public:
  explicit UserResourceCollectionItem(TypeResources t) : UserResource(t) {}

  int stackCount = 99;                                    // size of one display stack
  int limitStackCount = std::numeric_limits<int>::max();  // cap of one stored entry
  int currentIdOnInventory = -1;

  /// Works on `list` in place; new entries continue after its largest id.
  void Attach(std::vector<T>* list);
  std::vector<T>* list() const { return list_; }
  /// The list as shown: stacked entries above stackCount split into full stacks and a
  /// remainder; empty entries left out. Saving uses the stored list.
  std::vector<T> DisplayList() const;

  bool Add(int idItem, int64_t n) override;
  bool Subtract(int idOnInventory, int64_t n) override;
  std::optional<int64_t> Get(int idItem) const override;
  int FirstIdOnInventory(int idItem) const override;

 private:
  int NextId() { return ++currentIdOnInventory; }
  std::vector<T>* list_ = nullptr;
};

extern template class UserResourceCollectionItem<ItemStack>;
extern template class UserResourceCollectionItem<ItemDistinc>;
