#pragma once
#include "profile/Item.hpp"
#include "progression/BowData.hpp"
#include "progression/HeroNew.hpp"

/// What a level-up of a hero or a bow brings besides the level.
struct UpgradeMilestones {
  bool glory = false;      // a glory step (every 5 shown levels)
  bool evolution = false;  // a hero evolution step (every 10 shown levels)
  bool operator==(const UpgradeMilestones&) const = default;
};

/// The upgrade rules shared by the hero and bow screens. The price of going from stored level
/// L to L + 1 is the price in record L + 1; there is no formula, the table is the curve.
class UpgradeRule {
 public:
  /// Stored level + 1 ≤ 98: the top shown level 99 takes no further upgrade.
  static bool IsHeroUpgradeOffered(int storedLevel);
  /// Stored bow level + 1 ≤ 24: the top shown level 25 takes no further upgrade.
  static bool IsBowUpgradeOffered(int storedBowLevel);

  static const Item& HeroUpgradePrice(const HeroNew& hero, int storedLevel);
  static const Item& BowUpgradePrice(const BowData& bow, int storedBowLevel);

  /// A price can be paid when it names an amount above 0; 0 means "not offered".
  static bool IsPricePayable(const Item& price) { return price.value > 0; }

  /// Milestones reached when a hero arrives at `newStoredLevel`.
  static UpgradeMilestones HeroMilestones(int newStoredLevel);
  /// Milestones reached when a bow arrives at `newStoredBowLevel` (glory only).
  static UpgradeMilestones BowMilestones(int newStoredBowLevel);
};
