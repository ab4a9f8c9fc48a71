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

// The figures of a loadout. The bot plans after every purchase and result, each plan weighing
// a hundred or more loadouts, and building a hero's stats costs a few allocations: a hero's
// own figures are remembered by hero and level, and the bow's are read from its table row.
// Tables do not change once loaded (a new load is a new GameTables). The bot plans on the
// main thread only.
Orvant::Stat::HeroStatFigures Figures(const GameTables& t, const Loadout& l) {
  using Orvant::Stat::StatPlayerController;
  struct Entry {
    const GameTables* tables = nullptr;
    int hero = 0, level = 0;
    Orvant::Stat::HeroStatFigures figures;
  };
  static std::array<Entry, 512> memo;
  const size_t hash = static_cast<size_t>(l.hero) * 131u + static_cast<size_t>(l.heroLevel);
  // A few slots from the hash: the hero's own, else an empty one, else the first is reused.
  Entry* slot = nullptr;
  for (size_t i = 0; i < 8; ++i) {
    Entry& e = memo[(hash + i) % memo.size()];
    if (e.tables == &t && e.hero == l.hero && e.level == l.heroLevel)
      return StatPlayerController::WithBow(t, e.figures, l.bow, l.bowLevel);
    if (!slot && !e.tables) slot = &e;
  }
  if (!slot) slot = &memo[hash % memo.size()];
  *slot = {&t, l.hero, l.heroLevel, StatPlayerController::GetFigures(t, l.hero, l.heroLevel, 0, 0)};
  return StatPlayerController::WithBow(t, slot->figures, l.bow, l.bowLevel);
}

double Strength(const GameTables& t, const Loadout& l, const Orvant::Stat::HeroStatFigures& base) {
  Orvant::Stat::HeroStatFigures f = Figures(t, l);
  double d = base.arrowDamage > 0 ? static_cast<double>(f.arrowDamage) / base.arrowDamage : 0;
  double h = base.maxHp > 0 ? static_cast<double>(f.maxHp) / base.maxHp : 0;
  return d + h - 2;
}

bool IsGold(const Item& price) {
  return price.id == static_cast<int>(TypeResourcesValue::Gold);
}

bool IsGem(const Item& price) {
  return price.id == static_cast<int>(TypeResourcesValue::Gem);
}

// Gold and gems a plan needs in all, and whether its prices are all gold or gems.
struct Bill {
  Bill() = default;
  explicit Bill(const Item& unlock) : first(unlock) { Add(unlock); }
  Item first;  // the unlock price, when the plan starts with one
  long long gold = 0, gems = 0;
  bool payable = true;
  void Add(const Item& price) {
    if (price.type != TypeResources::Resources || price.value <= 0 ||
        !(IsGold(price) || IsGem(price))) {
      payable = false;
      return;
    }
    (IsGold(price) ? gold : gems) += price.value;
  }
  double InGold() const { return static_cast<double>(gold) + gems * CareerPlanner::kGoldPerGem; }
};

// Levels a player looks ahead on one line: far enough that a dearer milestone level does not
// hide the cheaper ones after it and an unlock counts with the levels that make it worth it,
// not so far that the player saves for a whole map instead of growing. tools/thrifty_player.py
// plays the same rule when the enemy tables are generated: keep the two in step.
constexpr int kLookAhead = 10;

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

  // Each line is what the first purchase leads to: further levels of the hero or bow in use,
  // or an unlock and the levels that make the new one worth taking. A line is weighed by its
  // best gain per gold over those levels; the first purchase is made when the plan up to
  // there can be paid now (an unlock only then, so the hero is never weaker after it).
  struct Best {
    std::optional<CareerAction> action;
    bool affordable = false;
  } best;
  // Saving gold leaves gems free: the best plan paid in gems alone.
  std::optional<CareerAction> bestInGems;
  auto offer = [&](CareerAction::Kind kind, int id, const Item& first, const Bill& bill,
                   Loadout after, bool wholeBill) {
    if (!bill.payable || bill.InGold() <= 0) return;
    double gain = Strength(tables, after, base);
    if (gain <= 0) return;
    const bool paid = wholeBill ? wallet.gold >= bill.gold && wallet.gems >= bill.gems
                                : (IsGold(first) ? wallet.gold : wallet.gems) >= first.value;
    // Saving is for gold: a plan short of gems waits for gems that battles rarely bring.
    if (!paid && wallet.gems < bill.gems) return;
    CareerAction a{kind, id, first, gain, gain / bill.InGold()};
    if (!best.action || a.value > best.action->value) best = {a, paid};
    if (paid && bill.gold == 0 && (!bestInGems || a.value > bestInGems->value)) bestInGems = a;
  };

  // One line: from `from` (the level held, or 0 after an unlock) up to `levels` more levels
  // of the same hero or bow, the unlock price (if any) already in `bill`.
  auto line = [&](CareerAction::Kind kind, int id, int from, Bill bill, int levels) {
    const bool unlock =
        kind == CareerAction::Kind::UnlockHero || kind == CareerAction::Kind::UnlockBow;
    const bool hero =
        kind == CareerAction::Kind::UpgradeHero || kind == CareerAction::Kind::UnlockHero;
    auto price = [&](int level) -> const Item& {
      return hero ? tables.GetHeroDataLevel(id, level).ItemUpgrade
                  : tables.GetBowDataLevel(id, level).ItemPriceUpgrade;
    };
    auto offered = [&](int level) {
      return hero ? UpgradeRule::IsHeroUpgradeOffered(level)
                  : UpgradeRule::IsBowUpgradeOffered(level);
    };
    if (!unlock && !offered(from)) return;
    const Item first = unlock ? bill.first : price(from + 1);
    for (int lv = from, n = 0; n <= levels; ++lv, ++n) {
      if (n > 0) {
        if (!offered(lv - 1)) break;
        bill.Add(price(lv));
      }
      if (!unlock && n == 0) continue;
      Loadout after =
          hero ? Loadout{id, lv, now.bow, now.bowLevel} : Loadout{now.hero, now.heroLevel, id, lv};
      offer(kind, id, first, bill, after, unlock);
    }
  };

  line(CareerAction::Kind::UpgradeHero, now.hero, now.heroLevel, {}, kLookAhead);
  line(CareerAction::Kind::UpgradeBow, now.bow, now.bowLevel, {}, kLookAhead);
  const int heroes = static_cast<int>(tables.heroCollection._listHero.size());
  for (int h = 0; h < heroes; ++h) {
    bool owned = std::any_of(profile.listPlayerCreated.begin(), profile.listPlayerCreated.end(),
                             [h](const DataCreatePlayerInfo& s) { return s.idPlayer == h; });
    const PurchaseHeroData* p = tables.inAppPurchaseHero.GetPurchaseHeroData(h);
    if (owned || !p) continue;
    line(CareerAction::Kind::UnlockHero, h, 0, Bill(Item(TypeResourcesValue::Gem, p->gem)),
         kLookAhead);
  }
  for (const BowHeroData& entry : tables.bowHeroCollection._bowIdForHeroList) {
    bool owned = std::any_of(profile.bowHeroCreateList.begin(), profile.bowHeroCreateList.end(),
                             [&](const BowHeroCreateInfo& b) { return b.bowId == entry.bowID; });
    if (!owned)
      line(CareerAction::Kind::UnlockBow, entry.bowID, 0, Bill(entry.itemPriceUnlock), kLookAhead);
  }
  return best.affordable ? best.action : bestInGems;
}

std::string CareerPlanner::Describe(const CareerAction& a) {
  static const char* kNames[] = {"upgrade hero", "unlock hero", "upgrade bow", "unlock bow"};
  const bool gems = a.price.id == static_cast<int>(TypeResourcesValue::Gem);
  return std::string(kNames[static_cast<int>(a.kind)]) + " " + std::to_string(a.id) + " (" +
         std::to_string(a.price.value) + (gems ? " gems)" : " gold)");
}
