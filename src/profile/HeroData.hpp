#pragma once
#include <string>
#include <vector>

#include "profile/E_AssetRecord.hpp"

/// One point of the hero-points record.
struct HeroPoint {
  int id = 0;
  bool isUnlock = false;
  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("isUnlock", isUnlock);
  }
};

/// The hero-points record. Its key is the type name and a fixed identity number, the
/// same at every launch.
class HeroData : public E_AssetRecord<HeroData> {
 public:
  static constexpr const char* kTypeName = "HeroData";
  static constexpr int kIdentity = 1;

  std::vector<HeroPoint> heroPoints;

  HeroData();
  /// Reads the stored text back; on the first launch unlocks the first point and writes.
  void init();

  template <class V>
  void Fields(V& v) {
    v("heroPoints", heroPoints);
  }
};
