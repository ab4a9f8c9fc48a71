#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "profile/KilledEnemyCounter.hpp"
#include "profile/TimeInGame.hpp"

/// The lifetime statistics of the account. Only kills, gems spent, minutes played, the
/// creation time and the score change in play; the rest is kept as stored.
struct AllTimeCounterData {
  bool isConvert = false;
  std::vector<int> sawEnemies;
  std::vector<KilledEnemyCounter> killedEnemies;
  int64_t spenedSoul = 0;
  int passBattleCount = 0;
  int winBattleCount = 0;
  int passPVPBattleCount = 0;
  int winPVPBattleCount = 0;
  int passPVPBattleInBetCount = 0;
  int winPVPBattleInBetCount = 0;
  int bestPVPRank = 1000000;
  int winBetTimes = 360;
  int highestWinstreak = 0;
  int highestCombo = 0;
  int joinedBattesArena = 0;
  int totalPlayedTimeMinutes = 0;
  // A new record, or a stored one without this member, takes the time it was made.
  TimeInGame createTime = TimeInGame::Now();
  int highestElo = 0;
  int passSurvivalBattleCount = 0;
  int winSurvivalBattleCount = 0;
  std::vector<std::vector<int>> allGroupDroppedItemMap;  // never stored
  int64_t score = 0;
  // Appended for the achievements; texts of earlier versions read them as 0.
  int64_t goldEarned = 0;
  int daysPlayed = 0;

  /// Adds to the entry of that enemy id, or appends one.
  void AddKilledEnemy(const std::string& enemyId, int killedEnemyNumber);
  int GetKilledEnemy(const std::string& enemyId) const;
  int GetAllKilledEnemies() const;
  int GetTotalKilledEnemyType() const { return static_cast<int>(killedEnemies.size()); }

  template <class V>
  void Fields(V& v) {
    v("isConvert", isConvert);
    v("sawEnemies", sawEnemies);
    v("killedEnemies", killedEnemies);
    v("spenedSoul", spenedSoul);
    v("passBattleCount", passBattleCount);
    v("winBattleCount", winBattleCount);
    v("passPVPBattleCount", passPVPBattleCount);
    v("winPVPBattleCount", winPVPBattleCount);
    v("passPVPBattleInBetCount", passPVPBattleInBetCount);
    v("winPVPBattleInBetCount", winPVPBattleInBetCount);
    v("bestPVPRank", bestPVPRank);
    v("winBetTimes", winBetTimes);
    v("highestWinstreak", highestWinstreak);
    v("highestCombo", highestCombo);
    v("joinedBattesArena", joinedBattesArena);
    v("totalPlayedTimeMinutes", totalPlayedTimeMinutes);
    v("createTime", createTime);
    v("highestElo", highestElo);
    v("passSurvivalBattleCount", passSurvivalBattleCount);
    v("winSurvivalBattleCount", winSurvivalBattleCount);
    v("allGroupDroppedItemMap", allGroupDroppedItemMap);
    v("score", score);
    v("goldEarned", goldEarned);
    v("daysPlayed", daysPlayed);
  }
};
