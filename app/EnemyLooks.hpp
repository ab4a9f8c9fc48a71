#pragma once
#include <string>
#include <vector>

#include "ArcherFigure.hpp"

namespace app {

/// One enemy kind's art: its figure, the bow it is drawn with, and the archer class its
/// template uses ("Enemy" or one of the special kinds).
struct EnemyLook {
  int id = 0;
  std::string name;
  std::string className;
  int bowId = 0;
  bool fireArrows = false;  // its arrows always burn
};

/// Every enemy kind with art, by id (ids 0 … 15).
const std::vector<EnemyLook>& EnemyLooks();
/// The look of an id; ids past the table use the first one.
const EnemyLook& GetEnemyLook(int id);
/// The figure an enemy kind is built from.
FigureLook EnemyFigureLook(const EnemyLook& look);

}  // namespace app
