#include "profile/HeroData.hpp"

HeroData::HeroData() {
  // One point per hero of the roster.
  for (int i = 0; i < 6; ++i) heroPoints.push_back({i, false});
}

void HeroData::init() {
  namePre = std::string(kTypeName) + std::to_string(kIdentity);
  if (HasText()) {
    readAndInsert();
    return;
  }
  if (!heroPoints.empty()) heroPoints.front().isUnlock = true;
  writePre();
}
