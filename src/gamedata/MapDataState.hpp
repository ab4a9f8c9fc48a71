#pragma once
#include "engine/core/Math.hpp"

/// The player's record of one stage in one difficulty. Saved with the profile: keep the
/// field names and their order.
struct MapDataState {
  int stageID = 0;
  int star = 0;
  engine::Vector2 clearTime;  // minutes, seconds
  engine::Vector2 bestTime;   // minutes, seconds
  int gold = 0;
  bool complete = false;

  bool IsComplete() const { return complete; }

  template <class V>
  void Fields(V& v) {
    v("stageID", stageID);
    v("star", star);
    v("clearTime", clearTime);
    v("bestTime", bestTime);
    v("gold", gold);
    v("complete", complete);
  }
};
