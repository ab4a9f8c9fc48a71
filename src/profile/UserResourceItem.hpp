#pragma once
#include <vector>

#include "profile/ItemResources.hpp"
#include "profile/UserResource.hpp"

/// Currencies and booster stocks: one amount per id, never below 0.
class UserResourceItem : public UserResource {
 public:
  UserResourceItem() : UserResource(TypeResources::Resources) {}

  /// Works on `list` in place from now on (the profile's list).
  void Attach(std::vector<ItemResources>* list) { list_ = list; }
  std::vector<ItemResources>* list() const { return list_; }
  /// Sets an amount without telling anyone (starting amounts).
  void Set(int id, int64_t value);

  bool Add(int id, int64_t n) override;
  bool Subtract(int id, int64_t n) override;
  std::optional<int64_t> Get(int id) const override;

 private:
  ItemResources* Find(int id) const;
  std::vector<ItemResources>* list_ = nullptr;
};
