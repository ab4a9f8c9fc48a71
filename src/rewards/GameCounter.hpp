#pragma once
#include <cstdint>

#include "foundation/SingletonMonoDontDestroy.hpp"
#include "profile/AllTimeCounterData.hpp"
#include "profile/TypeResources.hpp"

/// The player's lifetime statistics: kills by enemy id, gems spent, gold earned, days
/// played, minutes played and the score. They live in the account record and every change
/// saves it. While a hero is being tried nothing is counted.
class GameCounter : public SingletonMonoDontDestroy<GameCounter> {
 public:
  static constexpr const char* kTypeName = "GameCounter";
  /// Score of one kill; a boss is worth more.
  static constexpr int kKillScore = 10;
  static constexpr int kBossKillScore = 50;

  /// The account's lifetime record; a fresh default one during a hero trial (or without
  /// a profile), so what is counted then is never stored.
  AllTimeCounterData& allTimeCounterData();

  /// An enemy of the battle died: a boss id (from the game data's boss list) counts as a
  /// boss kill, any other as a monster. Ignored during a trial or for a negative id.
  void CountEnemyDie(int enemyId);
  void AddKilledMonster(int idMonster, int amount, int score);
  void AddKilledBoss(int bossId, int amount, int score);
  /// Adds score × enemyCount unless the sum would reach the largest 64-bit value.
  void AddScores(int score, int enemyCount);
  /// Told of every amount of a currency spent; gems count, and the badge hears of it.
  void AddUsedResourceAmount(TypeResourcesValue resourceType, int amount);
  void AddSpendGem(int value);
  /// Gold that came in through the resource store.
  void AddEarnedGold(int value);
  /// A calendar day on which the game ran.
  void AddDayPlayed();
  int GetAllTimeKilledMonstersCount();
  /// Kills of enemies that are in the boss list.
  int GetAllTimeKilledBossCount();
  static bool IsBoss(int enemyId);

  /// Listens to the resource store. Called once by the loading sequence.
  void Init();

  void OnDestroy() override;

 private:
  void Save();
  AllTimeCounterData trialRecord_;
};
