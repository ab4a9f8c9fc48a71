#pragma once
#include "profile/E_AssetRecord.hpp"

/// The game's small settings record: the chosen bow art, videos watched, unlock counters,
/// volumes and the spin wheel's gem price. Kept under "GameData".
class GameData : public E_AssetRecord<GameData> {
 public:
  static constexpr const char* kKey = "GameData";

  int ArcheryId = 0;
  int numWatchVideo = 0;
  int unlockCharacter = 0;
  int unlockArchery = 0;
  float musicVolume = 1;
  float soundVolume = 1;
  int gemSpinPrice = 50;

  GameData() { namePre = kKey; }

  template <class V>
  void Fields(V& v) {
    v("ArcheryId", ArcheryId);
    v("numWatchVideo", numWatchVideo);
    v("unlockCharacter", unlockCharacter);
    v("unlockArchery", unlockArchery);
    v("musicVolume", musicVolume);
    v("soundVolume", soundVolume);
    v("gemSpinPrice", gemSpinPrice);
  }
};
