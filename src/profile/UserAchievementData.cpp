/*
 * Folds one set of lifetime counters into another, field by field. How a field merges depends on
 * its kind: lists are united, totals are summed, records keep the better value and the creation
 * time keeps the earlier one. Soul, score and gold sums go through a capped add.
 */
#include "profile/UserAchievementData.hpp"

#include <algorithm>
#include <limits>

namespace {

// Compares against the maximum minus b before adding, because signed overflow is undefined; a sum
// past the limit returns the limit.
int64_t AddCapped(int64_t a, int64_t b) {
  if (b > 0 && a > std::numeric_limits<int64_t>::max() - b)
    return std::numeric_limits<int64_t>::max();
  return a + b;
}

}  // namespace

// Totals are added on every call, so merging the same slot twice counts it twice.
void UserAchievementData::AddCounter(const AllTimeCounterData& other) {
  AllTimeCounterData& c = allTimeCounterData;
  // Ids already listed are skipped: {1, 2} merged with {2, 3} gives {1, 2, 3}.
  for (int id : other.sawEnemies)
    if (std::find(c.sawEnemies.begin(), c.sawEnemies.end(), id) == c.sawEnemies.end())
      c.sawEnemies.push_back(id);
  for (const KilledEnemyCounter& k : other.killedEnemies) c.AddKilledEnemy(k.enemyId, k.number);
  c.spenedSoul = AddCapped(c.spenedSoul, other.spenedSoul);
  c.passBattleCount += other.passBattleCount;
  c.winBattleCount += other.winBattleCount;
  c.passPVPBattleCount += other.passPVPBattleCount;
  c.winPVPBattleCount += other.winPVPBattleCount;
  c.passPVPBattleInBetCount += other.passPVPBattleInBetCount;
  c.winPVPBattleInBetCount += other.winPVPBattleInBetCount;
  c.bestPVPRank = std::min(c.bestPVPRank, other.bestPVPRank);  // a lower rank is better
  c.winBetTimes = std::max(c.winBetTimes, other.winBetTimes);
  c.highestWinstreak = std::max(c.highestWinstreak, other.highestWinstreak);
  c.highestCombo = std::max(c.highestCombo, other.highestCombo);
  c.joinedBattesArena += other.joinedBattesArena;
  c.totalPlayedTimeMinutes += other.totalPlayedTimeMinutes;
  // An invalid time is not taken, so an unset one cannot win as the earliest.
  if (other.createTime.IsValid() && other.createTime.CompareTo(c.createTime) < 0)
    c.createTime = other.createTime;
  c.highestElo = std::max(c.highestElo, other.highestElo);
  c.passSurvivalBattleCount += other.passSurvivalBattleCount;
  c.winSurvivalBattleCount += other.winSurvivalBattleCount;
  c.score = AddCapped(c.score, other.score);
  c.goldEarned = AddCapped(c.goldEarned, other.goldEarned);
  c.daysPlayed = std::max(c.daysPlayed, other.daysPlayed);
}
