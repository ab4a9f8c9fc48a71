#pragma once
#include "gamedata/TypeLevelMap.hpp"

/// The highest difficulty opened on a map. Saved with the profile.
struct MapWithDifficultToSave {
  int mapId = 0;
  TypeLevelMap difficult = TypeLevelMap::Normal;

  template <class V>
  void Fields(V& v) {
    v("mapId", mapId);
    v("difficult", difficult);
  }
};
