#pragma once
#include "engine/core/Component.hpp"

struct SmartPoolEntry;

/// Marks an object as made by a SmartPool pool; `pool` is the pool that owns it.
class PoolIdentify final : public engine::Component {
 public:
  SmartPoolEntry* pool = nullptr;
  bool inPool = false;  // hidden and on its pool's stack
};
