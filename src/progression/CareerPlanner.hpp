#pragma once
#include <optional>
#include <string>

#include "profile/Item.hpp"

struct GameTables;
struct DataCreatePlayer;

/// One thing a thrifty player buys between battles.
struct CareerAction {
  enum class Kind { UpgradeHero, UnlockHero, UpgradeBow, UnlockBow };
  Kind kind = Kind::UpgradeHero;
  int id = -1;  // hero id or bow id
  Item price;
  /// What it adds: the share of damage per arrow plus the share of health it adds to the
  /// hero and bow in use (0.05 + 0.05 = 10 % more of each).
  double gain = 0;
  /// Gain per gold (a gem counts as kGoldPerGem gold).
  double value = 0;
  bool operator==(const CareerAction&) const = default;
};

/// What the player holds that the choice depends on.
struct CareerWallet {
  long long gold = 0;
  long long gems = 0;
};

/// Chooses, the way a thrifty player does, what adds the most damage and health per gold to
/// the hero and bow in use: the next levels of either, or an unlocked hero or bow (then taken
/// into use) with the levels that make it worth it. When the best of these cannot be paid yet
/// the player saves for it (gold only: nothing waits for gems it does not hold).
class CareerPlanner {
 public:
  /// What a gem is worth in gold when prices in both are compared.
  static constexpr double kGoldPerGem = 60;

  /// What to buy now; none when nothing adds anything or the player saves for the best.
  static std::optional<CareerAction> Best(const GameTables& tables, const DataCreatePlayer& profile,
                                          int heroInUse, int bowInUse, CareerWallet wallet);
  /// "upgrade hero 0 (150 gold)", for logs.
  static std::string Describe(const CareerAction& action);
};
