#pragma once
#include <functional>
#include <optional>

#include "engine/core/Math.hpp"
#include "gamedata/BossPropertiesFollowMap.hpp"
#include "gamedata/DataEnemySpawn_Ele.hpp"

struct CampaignTables;

/// What an enemy fights with in one round, worked out from its wave entry.
struct EnemyFigures {
  int level = 0;
  int damage = 0;  // per arrow, before the bow's damage is added
  int maxHP = 0;
  engine::Vector2 attackRate;  // shortest and longest wait between shots, seconds
  float accuracy = 0;          // chance of an aimed shot
  int bowId = 0;
  int bowLevel = 0;

  /// A uniform integer in minInclusive .. maxExclusive - 1, like RandNumber::Random.
  using Draw = std::function<int(int minInclusive, int maxExclusive)>;

  /// Level drawn from the entry's range (both ends included, lower end first) and clamped
  /// into the enemy's table; damage and health are the level's figures truncated. A special
  /// entry then gets the map's boss factors: damage and health multiplied and truncated
  /// again, accuracy replaced by the smaller of the boss accuracy and its cap. None when the
  /// enemy has no level table.
  static std::optional<EnemyFigures> FromWave(const DataEnemySpawn_Ele& entry,
                                              const CampaignTables& tables,
                                              const BossPropertiesFollowMap& boss,
                                              const Draw& draw);
};
