/*
 * Holds pointers to power-up lists by mode, without copying the lists.
 */
#include "profile/UserResourceCollectionValue.hpp"

// Missing kinds are appended as 0: a list of 2 grows to 4, a longer one stays, a null one is
// skipped.
void UserResourceCollectionValue::Attach(std::map<TypeMode, std::vector<DataPowerUp>*> lists) {
  lists_ = std::move(lists);
  for (auto& [mode, list] : lists_)
    if (list)
      while (static_cast<int>(list->size()) < kPowerUpKinds) list->emplace_back(0);
}

std::vector<DataPowerUp>* UserResourceCollectionValue::GetList(TypeMode mode) const {
  auto it = lists_.find(mode);
  return it == lists_.end() ? nullptr : it->second;
}
