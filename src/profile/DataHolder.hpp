#pragma once
#include <vector>

#include "foundation/SingletonMonoDontDestroy.hpp"
#include "profile/GameData.hpp"
#include "profile/HeroData.hpp"

/// Holds the small asset-backed records: the game settings and the hero points. Built
/// from "Managers/DataHolder" and kept for the whole run.
class DataHolder : public SingletonMonoDontDestroy<DataHolder> {
 public:
  static constexpr const char* kTypeName = "DataHolder";

  HeroData heroData;
  std::vector<int> missionData;  // authored mission ids; nothing reads them yet
  GameData gameData;

  /// Reads the game settings and then the hero points back, or writes their defaults
  /// when nothing is stored. Runs once; later calls do nothing.
  void Init();
  bool initialised() const { return initialised_; }
  /// Writes the game settings record (the battle does after a win and a video reward).
  bool saveGameData() const { return gameData.writePre(); }

  void OnDestroy() override;

 private:
  bool initialised_ = false;
};
