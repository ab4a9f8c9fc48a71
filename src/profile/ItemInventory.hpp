#pragma once
#include "profile/TypeResources.hpp"

/// Something the player holds: its kind and catalogue id.
struct ItemInventory {
  TypeResources type = TypeResources::None;
  int idItem = 0;
};
