#include "progression/CareerPlanner.hpp"

#include <algorithm>
#include <array>

#include "gamedata/GameTables.hpp"
#include "profile/DataCreatePlayer.hpp"
#include "progression/UpgradeRule.hpp"
#include "progression/stat/StatPlayerController.hpp"

namespace {

struct Loadout {
  int hero = 0, heroLevel = 0, bow = 0, bowLevel = 0;
};

// The figures of a loadout, remembered: the bot plans after every purchase and result, and
// building a hero's stats for each loadout it weighs costs a few allocations each time.
// Tables do not change once loaded (a new load is a new GameTables).
Orvant::Stat::HeroStatFigures Figures(const GameTables& t, const Loadout& l) {
  struct Entry {
    const GameTables* tables = nullptr;
    Loadout loadout;
    Orvant::Stat::HeroStatFigures figures;
  };
  thread_local std::array<Entry, 64> memo;
  thread_local size_t next = 0;
  for (const Entry& e : memo)
    if (e.tables == &t && e.loadout.hero == l.hero && e.loadout.heroLevel == l.heroLevel &&
        e.loadout.bow == l.bow && e.loadout.bowLevel == l.bowLevel)
      return e.figures;
  Entry& e = memo[next++ % memo.size()];
  e = {&t, l,
       Orvant::Stat::StatPlayerController::GetFigures(t, l.hero, l.heroLevel, l.bow, l.bowLevel)};
  return e.figures;
}

double Strength(const GameTables& t, const Loadout& l, const Orvant::Stat::HeroStatFigures& base) {
  Orvant::Stat::HeroStatFigures f = Figures(t, l);
  double d = base.arrowDamage > 0 ? static_cast<double>(f.arrowDamage) / base.arrowDamage : 0;
  double h = base.maxHp > 0 ? static_cast<double>(f.maxHp) / base.maxHp : 0;
  return d + h - 2;
}

bool Affordable(const Item& price, CareerWallet w) {
  if (price.type != TypeResources::Resources || price.value <= 0) return false;
  if (price.id == static_cast<int>(TypeResourcesValue::Gold)) return w.gold >= price.value;
  if (price.id == static_cast<int>(TypeResourcesValue::Gem)) return w.gems >= price.value;
  return false;
}

double GoldCost(const Item& price) {
  return price.id == static_cast<int>(TypeResourcesValue::Gem)
             ? price.value * CareerPlanner::kGoldPerGem
             : static_cast<double>(price.value);
}

}  // namespace

std::optional<CareerAction> CareerPlanner::Best(const GameTables& tables,
                                                const DataCreatePlayer& profile, int heroInUse,
                                                int bowInUse, CareerWallet wallet) {
  Loadout now{heroInUse, 0, bowInUse, 0};
  for (const DataCreatePlayerInfo& s : profile.listPlayerCreated)
    if (s.idPlayer == heroInUse) now.heroLevel = s.LvPlayer();
  for (const BowHeroCreateInfo& b : profile.bowHeroCreateList)
    if (b.bowId == bowInUse) now.bowLevel = b.bowLevel;
  const Orvant::Stat::HeroStatFigures base = Figures(tables, now);

  std::optional<CareerAction> best;
  auto consider = [&](CareerAction::Kind kind, int id, const Item& price, Loadout after) {
    if (!Affordable(price, wallet)) return;
    double gain = Strength(tables, after, base);
    if (gain <= 0) return;
    CareerAction a{kind, id, price, gain, gain / GoldCost(price)};
    if (!best || a.value > best->value) best = a;
  };

  if (UpgradeRule::IsHeroUpgradeOffered(now.heroLevel))
    consider(CareerAction::Kind::UpgradeHero, now.hero,
             tables.GetHeroDataLevel(now.hero, now.heroLevel + 1).ItemUpgrade,
             {now.hero, now.heroLevel + 1, now.bow, now.bowLevel});
  if (UpgradeRule::IsBowUpgradeOffered(now.bowLevel))
    consider(CareerAction::Kind::UpgradeBow, now.bow,
             tables.GetBowDataLevel(now.bow, now.bowLevel + 1).ItemPriceUpgrade,
             {now.hero, now.heroLevel, now.bow, now.bowLevel + 1});
  const int heroes = static_cast<int>(tables.heroCollection._listHero.size());
  for (int h = 0; h < heroes; ++h) {
    bool owned = std::any_of(profile.listPlayerCreated.begin(), profile.listPlayerCreated.end(),
                             [h](const DataCreatePlayerInfo& s) { return s.idPlayer == h; });
    const PurchaseHeroData* p = tables.inAppPurchaseHero.GetPurchaseHeroData(h);
    if (owned || !p) continue;
    consider(CareerAction::Kind::UnlockHero, h, Item(TypeResourcesValue::Gem, p->gem),
             {h, 0, now.bow, now.bowLevel});
  }
  for (const BowHeroData& entry : tables.bowHeroCollection._bowIdForHeroList) {
    bool owned = std::any_of(profile.bowHeroCreateList.begin(), profile.bowHeroCreateList.end(),
                             [&](const BowHeroCreateInfo& b) { return b.bowId == entry.bowID; });
    if (owned) continue;
    consider(CareerAction::Kind::UnlockBow, entry.bowID, entry.itemPriceUnlock,
             {now.hero, now.heroLevel, entry.bowID, 0});
  }
  return best;
}

std::string CareerPlanner::Describe(const CareerAction& a) {
  static const char* kNames[] = {"upgrade hero", "unlock hero", "upgrade bow", "unlock bow"};
  const bool gems = a.price.id == static_cast<int>(TypeResourcesValue::Gem);
  return std::string(kNames[static_cast<int>(a.kind)]) + " " + std::to_string(a.id) + " (" +
         std::to_string(a.price.value) + (gems ? " gems)" : " gold)");
}
