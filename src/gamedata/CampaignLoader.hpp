#pragma once
#include <filesystem>
#include <string>

#include "gamedata/CampaignTables.hpp"
#include "gamedata/TableError.hpp"

struct GameTables;

/// Loads the campaign's files of the data folder: the enemy catalogue and level tables, the
/// per-map enemy lists, the boss list, every stage's wave file and the stage rewards, boss
/// factors and star tiers.
class CampaignLoader {
 public:
  static constexpr const char* kEnemies = "enemies/enemies.csv";
  static constexpr const char* kMapEnemies = "enemies/map_enemies.csv";
  static constexpr const char* kBossIds = "enemies/boss_ids.csv";
  static constexpr const char* kSpawnMaps = "maps/spawn_maps.csv";
  static constexpr const char* kLevelData = "maps/level_data.csv";
  static constexpr const char* kBossProperties = "maps/boss_properties.csv";
  static constexpr const char* kStarReward = "maps/star_reward.txt";
  /// "enemies/enemy_<id>_levels.csv"
  static std::string EnemyLevelFile(int enemyId);

  /// Fills `out` from `dataDir`, checking waves against `tables`' bows. On a fault `out` is
  /// left as it was and the error names the file (relative to `dataDir`) and line.
  static TableStatus LoadAll(const std::filesystem::path& dataDir, const GameTables& tables,
                             CampaignTables& out);
};
