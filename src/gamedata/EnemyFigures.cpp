/*
 * Works out an enemy's figures for a round from its wave entry: a level is drawn, its record is
 * looked up, and boss factors go on top.
 */
#include "gamedata/EnemyFigures.hpp"

#include <algorithm>

#include "gamedata/CampaignTables.hpp"

std::optional<EnemyFigures> EnemyFigures::FromWave(const DataEnemySpawn_Ele& entry,
                                                   const CampaignTables& tables,
                                                   const BossPropertiesFollowMap& boss,
                                                   const Draw& draw) {
  const DataLevelConfig* config = tables.GetLevelConfig(entry.idE);
  // Past this test Levels() is not null and has a record at `last`.
  if (!config || config->LastLevel() < 0) return std::nullopt;
  const int last = config->LastLevel();

  const int lo = std::min(entry.randomLevel.x, entry.randomLevel.y);
  const int hi = std::max(entry.randomLevel.x, entry.randomLevel.y);
  EnemyFigures f;
  // A fixed level uses up no draw. The clamp comes after the draw: for levels 8 to 12 and a last
  // level of 9, draws of 10, 11 and 12 all become 9.
  f.level = std::clamp(lo == hi ? lo : draw(lo, hi + 1), 0, last);

  const DataLevelEnemyElement& rec = (*config->Levels())[f.level];
  f.damage = static_cast<int>(rec.Attack);
  f.maxHP = static_cast<int>(rec.HpMax);
  f.attackRate = rec.AttackRate;
  f.accuracy = rec.AccuracyRate;
  if (entry.isSpecial) {
    // Truncated before and after the factor, in single precision like the tables.
    f.damage = static_cast<int>(boss.increaseDamage * static_cast<float>(f.damage));
    // A health of 7.9 with a factor of 1.5 goes 7, 10.5, 10; without the first truncation it would
    // be 11.
    f.maxHP = static_cast<int>(boss.increaseHP * static_cast<float>(f.maxHP));
    f.accuracy = std::min(boss.increaseAccuracyAndMaxRate.x, boss.increaseAccuracyAndMaxRate.y);
  }
  f.bowId = entry.bowIdAndLevel.x;
  f.bowLevel = entry.bowIdAndLevel.y;
  return f;
}
