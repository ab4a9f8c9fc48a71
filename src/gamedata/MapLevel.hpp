#pragma once
#include <array>
#include <string>

#include "gamedata/SpawnPoint.hpp"
#include "gamedata/StageData.hpp"

/// One stage of a map: its rounds, its name and its rewards in each difficulty.
class MapLevel : public SpawnPoint {
 public:
  std::string name;
  int stageId = 0;
  std::string nameTitleMap;
  /// Index = difficulty value (Normal, Hard, Nightmare).
  std::array<StageData, 3> listStageByDifficult{};
};
