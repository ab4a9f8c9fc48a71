#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "profile/TypeResources.hpp"

/// One kind of what the player holds, as the resource store sees it. Operations a kind
/// does not support change nothing and say so (false / none).
class UserResource {
 public:
  explicit UserResource(TypeResources t) : type(t) {}
  virtual ~UserResource() = default;
  UserResource(const UserResource&) = delete;
  UserResource& operator=(const UserResource&) = delete;

  TypeResources type;
  /// Told the id of every changed amount.
  std::function<void(int id)> eventChangeValue;

  virtual bool Add(int /*id*/, int64_t /*n*/) { return false; }
  /// `id` is the entry's id: the currency id, or the idOnInventory of an item entry.
  virtual bool Subtract(int /*id*/, int64_t /*n*/) { return false; }
  /// The amount held of catalogue id `id`; none when the kind cannot tell.
  virtual std::optional<int64_t> Get(int /*id*/) const { return std::nullopt; }
  /// The idOnInventory of the first entry of catalogue id `idItem`, -1 when none.
  virtual int FirstIdOnInventory(int /*idItem*/) const { return -1; }

 protected:
  void Changed(int id) {
    if (eventChangeValue) eventChangeValue(id);
  }
};
