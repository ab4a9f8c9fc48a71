#pragma once
#include <string>
#include <vector>

#include "ArcherFigure.hpp"

struct DataObject;
struct EnemyCollection;

namespace engine {
class GameObject;
}

namespace app {

/// One enemy figure: its drawn parts and headgear, and the bow it is drawn with. Who an
/// enemy is (name, class, burning arrows) is the catalogue's; the catalogue picks the look.
struct EnemyLook {
  int id = 0;
  int bowId = 0;
};

/// Every enemy figure with art, by look id (0 … 15).
const std::vector<EnemyLook>& EnemyLooks();
/// The figure of a look id; ids past the table use the first one.
const EnemyLook& GetEnemyLook(int id);
/// The figure an enemy is built from; `shield` adds the shield that two classes raise.
FigureLook EnemyFigureLook(const EnemyLook& look, bool shield);
/// True for the classes that raise a shield once.
bool ClassRaisesShield(const std::string& className);

/// Empty when every catalogue entry names a look with art and a known class; otherwise
/// the message to show (which entry, what is wrong).
std::string CheckEnemyCatalogue(const EnemyCollection& catalogue, const std::string& file);

/// Builds the template of one catalogue entry: its look's figure, its class, and the id,
/// name and burning arrows the entry gives.
void BuildCatalogueEnemy(engine::GameObject& root, const DataObject& kind);

/// Registers one enemy template per catalogue entry, under the entry's template path.
void RegisterEnemyTemplates(const EnemyCollection& catalogue);

}  // namespace app
