/*
 * Counts kills per enemy id in a list that is searched from the front.
 */
#include "profile/AllTimeCounterData.hpp"

void AllTimeCounterData::AddKilledEnemy(const std::string& enemyId, int killedEnemyNumber) {
  for (KilledEnemyCounter& k : killedEnemies) {
    if (k.enemyId == enemyId) {
      k.Add(killedEnemyNumber);
      return;
    }
  }
  // Reached only when no entry matched, so adding never creates a second entry for an id.
  killedEnemies.push_back({enemyId, killedEnemyNumber});
}

int AllTimeCounterData::GetKilledEnemy(const std::string& enemyId) const {
  for (const KilledEnemyCounter& k : killedEnemies)
    if (k.enemyId == enemyId) return k.number;
  return 0;
}

int AllTimeCounterData::GetAllKilledEnemies() const {
  int sum = 0;
  for (const KilledEnemyCounter& k : killedEnemies) sum += k.number;
  return sum;
}
