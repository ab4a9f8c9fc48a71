/*
 * Keeps one amount per id in an attached list, which all access reaches through Find. Add creates
 * a missing entry, while Subtract refuses one.
 */
#include "profile/UserResourceItem.hpp"

#include <limits>

namespace {

// Compares before adding, because signed overflow is undefined; a result past either end stops at
// that end.
int64_t AddClamped(int64_t a, int64_t b) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  if (b > 0 && a > kMax - b) return kMax;
  if (b < 0 && a < kMin - b) return kMin;
  return a + b;
}

}  // namespace

ItemResources* UserResourceItem::Find(int id) const {
  if (!list_) return nullptr;
  for (ItemResources& r : *list_)
    if (r.idItem == id) return &r;
  return nullptr;
}

void UserResourceItem::Set(int id, int64_t value) {
  if (!list_) return;
  if (ItemResources* r = Find(id))
    r->value = value;
  else
    list_->emplace_back(id, value);
}

bool UserResourceItem::Add(int id, int64_t n) {
  if (!list_) return false;
  if (ItemResources* r = Find(id))
    r->value = AddClamped(r->value, n);
  else
    list_->emplace_back(id, n);
  Changed(id);
  return true;
}

bool UserResourceItem::Subtract(int id, int64_t n) {
  ItemResources* r = Find(id);
  if (!r) return false;
  int64_t left = AddClamped(r->value, -n);
  // Taking more than is held still succeeds: 30 less 50 is stored as 0, and the entry stays.
  r->value = left < 0 ? 0 : left;
  Changed(id);
  return true;
}

// A missing entry and a missing list both read as 0, not as none.
std::optional<int64_t> UserResourceItem::Get(int id) const {
  const ItemResources* r = Find(id);
  return r ? r->value : 0;
}
