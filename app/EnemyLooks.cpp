#include "EnemyLooks.hpp"

#include "battle/BattleTypes.hpp"

namespace app {

const std::vector<EnemyLook>& EnemyLooks() {
  // Parts and headgear of each id are drawn by tools/gen_sprites.py (ENEMIES, same order).
  static const std::vector<EnemyLook> looks{
      {0, "Goblin Scout", "Enemy", 0, false},
      {1, "Masked Bandit", "Enemy", 1, false},
      {2, "Bone Archer", "Enemy", 2, false},
      {3, "Orc Brute", "Enemy", 3, false},
      {4, "Bog Troll", "Enemy", 0, false},
      {5, "Iron Knight", "Enemy", 1, false},
      {6, "Shadow Ninja", "Enemy", 2, false},
      {7, "Raider Jarl", "Enemy", 3, false},
      {8, "Tomb Mummy", "Enemy", 4, false},
      {9, "Ember Imp", "Enemy", 4, true},
      {10, "Pumpkin Jack", "Enemy", 5, false},
      {11, "Bubble Brute", "Majinbuu", 6, false},
      {12, "Mantis Lord", "Cell", 6, false},
      {13, "Frost Tyrant", "Frieza1", 5, false},
      {14, "Jester Demon", "Janemba", 7, false},
      {15, "Crane Mercenary", "Taopaipai", 7, false},
  };
  return looks;
}

const EnemyLook& GetEnemyLook(int id) {
  const auto& all = EnemyLooks();
  if (id < 0 || id >= static_cast<int>(all.size())) return all.front();
  return all[static_cast<size_t>(id)];
}

FigureLook EnemyFigureLook(const EnemyLook& look) {
  FigureLook f;
  std::string n = std::to_string(look.id);
  f.parts = "figure/enemy_" + n;
  f.gear = "hair/enemy_" + n + "_gear.svg";
  f.bowId = look.bowId;
  f.zoneLayer = BattleLayers::EnemyZone;
  bool shield = look.className == "Janemba" || look.className == "Taopaipai";
  if (shield) f.protectTag = "EnemyProtect";
  f.hero = false;
  return f;
}

}  // namespace app
