/*
 * Turns catalogue entries into enemy figures. An entry's look number picks a row of the look
 * table, and that row gives the art paths and the bow, while the class name decides on the shield.
 * Registration hands Resources one builder per entry and gives the figure pool a function that
 * lists an entry's pictures. CheckEnemyCatalogue matters because the look lookup itself never
 * fails: a wrong number quietly becomes the first look.
 */
#include "EnemyLooks.hpp"

#include "BattleTemplates.hpp"
#include "battle/BattleTypes.hpp"
#include "battle/Enemy.hpp"
#include "battle/EnemyFigurePool.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "gamedata/EnemyCollection.hpp"

namespace app {

namespace {

// The only class names the catalogue check accepts, compared exactly, including case. The two in
// ClassRaisesShield must be spelled the same here.
const char* const kClasses[] = {"Enemy", "Majinbuu", "Cell", "Frieza1", "Janemba", "Taopaipai"};

}  // namespace

// GetEnemyLook indexes by position, so each row's id must equal its place in the list.
const std::vector<EnemyLook>& EnemyLooks() {
  // Parts and headgear of each id are drawn by tools/gen_sprites.py (ENEMIES, same order).
  static const std::vector<EnemyLook> looks{
      {0, 0},   // goblin
      {1, 1},   // masked bandit
      {2, 2},   // skeleton
      {3, 3},   // orc
      {4, 0},   // troll
      {5, 1},   // knight
      {6, 2},   // ninja
      {7, 3},   // viking
      {8, 4},   // mummy
      {9, 4},   // ember imp
      {10, 5},  // pumpkin
      {11, 6},  // bubble brute
      {12, 6},  // mantis
      {13, 5},  // frost tyrant
      {14, 7},  // jester demon
      {15, 7},  // crane mercenary
  };

  return looks;
}

const EnemyLook& GetEnemyLook(int id) {
  const auto& all = EnemyLooks();
  // Tested before the cast to size_t below; -1 and 16 both give row 0.
  if (id < 0 || id >= static_cast<int>(all.size())) return all.front();
  return all[static_cast<size_t>(id)];
}

bool ClassRaisesShield(const std::string& className) {
  return className == "Janemba" || className == "Taopaipai";
}

// Look 9 gives parts "figure/enemy_9", gear "hair/enemy_9_gear.svg" and bow 4. Without a shield,
// protectTag keeps its default.
FigureLook EnemyFigureLook(const EnemyLook& look, bool shield) {
  FigureLook f;
  std::string n = std::to_string(look.id);
  f.parts = "figure/enemy_" + n;
  f.gear = "hair/enemy_" + n + "_gear.svg";
  f.bowId = look.bowId;
  f.zoneLayer = BattleLayers::EnemyZone;
  if (shield) f.protectTag = "EnemyProtect";
  f.hero = false;
  return f;
}

std::string CheckEnemyCatalogue(const EnemyCollection& catalogue, const std::string& file) {
  const int looks = static_cast<int>(EnemyLooks().size());
  for (const DataObject& kind : catalogue.enemyPrefabList) {
    std::string who = file + ": enemy " + std::to_string(kind.enemyID) + " (" + kind.name + "): ";
    // Stops at the first bad entry; with 16 looks, a look of 16 is reported as outside 0 … 15.
    if (kind.look < 0 || kind.look >= looks)
      return who + "look " + std::to_string(kind.look) + " has no figure (looks are 0 … " +
             std::to_string(looks - 1) + ")";
    bool known = false;
    for (const char* c : kClasses) known = known || kind.className == c;
    if (!known) return who + "class \"" + kind.className + "\" is not an enemy class";
  }
  return {};
}

void BuildCatalogueEnemy(engine::GameObject& root, const DataObject& kind) {
  BuildEnemyFigure(root, GetEnemyLook(kind.look), kind.className);
  // Runs after the figure is built, because the Enemy component is looked for on the finished
  // root.
  if (Enemy* e = root.GetComponent<Enemy>()) {
    e->id = kind.enemyID;
    e->personName = kind.name;
    e->addFireArrowSkill = kind.fireArrows;
  }
}

void RegisterEnemyTemplates(const EnemyCollection& catalogue) {
  for (const DataObject& kind : catalogue.enemyPrefabList) {
    if (kind.enemyTemplate.empty()) continue;
    // The builder keeps its own copy of the entry, so the catalogue need not outlive this call.
    engine::Resources::Register(
        kind.enemyTemplate, [kind](engine::GameObject& root) { BuildCatalogueEnemy(root, kind); });
  }
  // Read ahead by the battle, so building a figure reads no file.
  EnemyFigurePool::picturesOf = [catalogue](const std::string& path) {
    // Searches a copy held by the function; a path that no entry has gives an empty list.
    for (const DataObject& kind : catalogue.enemyPrefabList)
      if (kind.enemyTemplate == path)
        return ArcherFigurePictures(
            EnemyFigureLook(GetEnemyLook(kind.look), ClassRaisesShield(kind.className)));
    return std::vector<std::string>{};
  };
}

}  // namespace app
