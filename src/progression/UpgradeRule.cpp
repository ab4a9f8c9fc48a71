/*
 * Answers whether a level-up is offered, what it costs and which milestones it reaches, without
 * keeping state. Callers pass levels stored from 0; shown levels are one higher.
 */
#include "progression/UpgradeRule.hpp"

#include "progression/LevelLimits.hpp"

bool UpgradeRule::IsHeroUpgradeOffered(int storedLevel) {
  return storedLevel >= 0 && storedLevel + 1 <= LevelLimits::MAX_HERO_LEVEL - 1;
}

bool UpgradeRule::IsBowUpgradeOffered(int storedBowLevel) {
  return storedBowLevel >= 0 && storedBowLevel + 1 <= LevelLimits::MAX_UPGRADE_BOW_LEVEL - 1;
}

const Item& UpgradeRule::HeroUpgradePrice(const HeroNew& hero, int storedLevel) {
  return hero.GetDataLevel(storedLevel + 1).ItemUpgrade;
}

const Item& UpgradeRule::BowUpgradePrice(const BowData& bow, int storedBowLevel) {
  return bow.GetBowDataLevel(storedBowLevel + 1).ItemPriceUpgrade;
}

UpgradeMilestones UpgradeRule::HeroMilestones(int newStoredLevel) {
  const int shown = newStoredLevel + 1;
  // Zero divides evenly by any step, so stored level -1 would otherwise count as both milestones.
  // Stored level 9 shows as 10 and reaches both.
  if (shown <= 0) return {};
  return {shown % LevelLimits::UPGRADE_GLORY_HERO_PER == 0,
          shown % LevelLimits::UPGRADE_EVOLUTION_HERO_PER == 0};
}

UpgradeMilestones UpgradeRule::BowMilestones(int newStoredBowLevel) {
  const int shown = newStoredBowLevel + 1;
  return {shown > 0 && shown % LevelLimits::UPGRADE_GLORY_BOW_PER == 0, false};
}
