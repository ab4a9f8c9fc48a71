#pragma once
#include <string>

/// One enemy kind of the catalogue: what the battle builds for an enemy id.
struct DataObject {
  int enemyID = 0;
  std::string name;           // shown as the enemy's name
  std::string className;      // behaviour class: "Enemy", or a special one such as "Janemba"
  std::string enemyTemplate;  // resource path of the enemy's template
  std::string avatar;         // sprite path of its portrait
  int look = 0;               // which figure it is drawn as
  bool fireArrows = false;    // every arrow it shoots burns, whatever its class
};
