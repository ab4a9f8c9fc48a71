#pragma once

/// A bow the player owns (a bow slot).
struct BowHeroCreateInfo {
  int indexCreate = 0;  // position in the bow slot list when created
  int bowId = 0;
  int bowLevel = 0;

  BowHeroCreateInfo() = default;
  BowHeroCreateInfo(int index, int id, int level)
      : indexCreate(index), bowId(id), bowLevel(level) {}

  template <class V>
  void Fields(V& v) {
    v("indexCreate", indexCreate);
    v("bowId", bowId);
    v("bowLevel", bowLevel);
  }
};
