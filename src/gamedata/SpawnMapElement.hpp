#pragma once
#include <string>

/// The wave file of one stage: its text, and its name for messages.
struct SpawnMapElement {
  std::string spawnEnemyData;
  std::string file;
};
