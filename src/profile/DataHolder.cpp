/*
 * Loads the stored records once, behind a flag set before loading starts.
 */
#include "profile/DataHolder.hpp"

void DataHolder::Init() {
  if (initialised_) return;
  initialised_ = true;
  gameData.init();
  heroData.init();
}

void DataHolder::OnDestroy() {
  SingletonMonoDontDestroy<DataHolder>::OnDestroy();
}
