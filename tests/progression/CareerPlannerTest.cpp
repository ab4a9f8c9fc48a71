// The thrifty player's choice between battles, over the shipped tables.
#include <gtest/gtest.h>

#include <vector>

#include "../gamedata/ShippedDataCopy.hpp"
#include "gamedata/GameDataLoader.hpp"
#include "gamedata/GameTables.hpp"
#include "profile/DataCreatePlayer.hpp"
#include "progression/CareerPlanner.hpp"
#include "progression/stat/StatPlayerController.hpp"

namespace {

const GameTables& Shipped() {
  static GameTables t = [] {
    GameTables out;
    EXPECT_TRUE(GameDataLoader::LoadAll(kShippedData, out).ok());
    return out;
  }();
  return t;
}

// A profile with hero 0 and bow 0 at the given stored levels.
DataCreatePlayer Starter(int heroLevel = 0, int bowLevel = 0) {
  DataCreatePlayer p;
  p.AddCharSlot(0, "Pip");
  p.listPlayerCreated[0].SetLvPlayer(heroLevel);
  p.AddBowSlot({0, 0, bowLevel});
  return p;
}

using Kind = CareerAction::Kind;

TEST(CareerPlanner, PicksTheMostStrengthPerGoldThatCanBePaid) {
  struct Case {
    const char* what;
    CareerWallet wallet;
    bool any;
    Kind kind;
    int id;
  };
  const Case cases[] = {
      // Level 2 of the hero adds 5 % health and a little damage for 150 gold; the bow's next
      // level adds as much damage alone for 200.
      {"starting gold", {500, 0}, true, Kind::UpgradeHero, 0},
      {"one gold short of every price", {149, 0}, false, Kind::UpgradeHero, 0},
      // Gems alone buy only heroes: one who trades health for damage is no gain, one who
      // brings far more health is.
      {"300 gems", {0, 300}, false, Kind::UnlockHero, 1},
      {"450 gems", {0, 450}, true, Kind::UnlockHero, 2},
      {"nothing at all", {0, 0}, false, Kind::UpgradeHero, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto best = CareerPlanner::Best(Shipped(), Starter(), 0, 0, c.wallet);
    ASSERT_EQ(best.has_value(), c.any);
    if (!c.any) continue;
    EXPECT_EQ(best->kind, c.kind);
    EXPECT_EQ(best->id, c.id);
    EXPECT_GT(best->gain, 0);
  }
}

TEST(CareerPlanner, TheChosenPriceIsTheNextLevelsAndFitsTheWallet) {
  for (int level : {0, 7, 30}) {
    SCOPED_TRACE(level);
    DataCreatePlayer p = Starter(level, level / 3);
    CareerWallet rich{10'000'000, 0};
    auto best = CareerPlanner::Best(Shipped(), p, 0, 0, rich);
    ASSERT_TRUE(best.has_value());
    if (best->kind == Kind::UpgradeHero) {
      EXPECT_EQ(best->price, Shipped().GetHeroDataLevel(0, level + 1).ItemUpgrade);
    } else if (best->kind == Kind::UpgradeBow) {
      EXPECT_EQ(best->price, Shipped().GetBowDataLevel(0, level / 3 + 1).ItemPriceUpgrade);
    }
    EXPECT_EQ(best->price.id, static_cast<int>(TypeResourcesValue::Gold)) << "no gems held";
    EXPECT_LE(best->price.value, rich.gold);
  }
}

TEST(CareerPlanner, NothingIsOfferedAtTheTopLevels) {
  DataCreatePlayer p = Starter(98, 24);
  // Every bow and hero owned: nothing is left to unlock either.
  for (int h = 1; h < 6; ++h) p.AddCharSlot(h, "h");
  for (int b = 1; b < 8; ++b) p.AddBowSlot({b, b, 0});
  EXPECT_FALSE(CareerPlanner::Best(Shipped(), p, 0, 0, {100'000'000, 100'000}).has_value());
}

// Buys, the way the bot does, the planner's choices with what the wallet holds; the figures
// of the hero and bow in use at the end.
struct Shopping {
  DataCreatePlayer profile;
  int bow = 0;
  CareerWallet wallet;
  std::vector<CareerAction> bought;
};

void BuyWhileOffered(Shopping& s) {
  while (auto a = CareerPlanner::Best(Shipped(), s.profile, 0, s.bow, s.wallet)) {
    ASSERT_EQ(a->price.id, static_cast<int>(TypeResourcesValue::Gold));
    ASSERT_LE(a->price.value, s.wallet.gold);
    s.wallet.gold -= a->price.value;
    s.bought.push_back(*a);
    switch (a->kind) {
      case Kind::UpgradeHero:
        s.profile.listPlayerCreated[0].SetLvPlayer(s.profile.listPlayerCreated[0].LvPlayer() + 1);
        break;
      case Kind::UpgradeBow:
        for (auto& b : s.profile.bowHeroCreateList)
          if (b.bowId == s.bow) ++b.bowLevel;
        break;
      case Kind::UnlockBow:
        s.profile.AddBowSlot({static_cast<int>(s.profile.bowHeroCreateList.size()), a->id, 0});
        s.bow = a->id;
        break;
      case Kind::UnlockHero:
        FAIL() << "no gems held";
    }
    ASSERT_LT(s.bought.size(), 200u);
  }
}

Orvant::Stat::HeroStatFigures Figures(const Shopping& s) {
  int bowLevel = 0;
  for (const auto& b : s.profile.bowHeroCreateList)
    if (b.bowId == s.bow) bowLevel = b.bowLevel;
  return Orvant::Stat::StatPlayerController::GetFigures(
      Shipped(), 0, s.profile.listPlayerCreated[0].LvPlayer(), s.bow, bowLevel);
}

// Late in a career the first bow is at its top level and the hero's levels are dear: the
// player saves for a new bow instead of buying small steps, and unlocks it only when the
// levels that make it stronger than the old one can be paid with it, so the hero is never
// weaker after a purchase.
TEST(CareerPlanner, SavesForANewBowAndUnlocksItWithTheLevelsThatMakeItWorthIt) {
  const int hero = 60;
  const long long nextHeroLevel = Shipped().GetHeroDataLevel(0, hero + 1).ItemUpgrade.value;
  EXPECT_FALSE(CareerPlanner::Best(Shipped(), Starter(hero, 24), 0, 0, {nextHeroLevel, 0}))
      << "saves rather than buying the hero's next level";

  // The least gold that makes it buy: found by halving, as more gold never turns a
  // purchase into saving.
  long long lo = nextHeroLevel, hi = 10'000'000;
  ASSERT_TRUE(CareerPlanner::Best(Shipped(), Starter(hero, 24), 0, 0, {hi, 0}));
  while (hi - lo > 1) {
    long long mid = (lo + hi) / 2;
    (CareerPlanner::Best(Shipped(), Starter(hero, 24), 0, 0, {mid, 0}) ? hi : lo) = mid;
  }
  Shopping s{Starter(hero, 24), 0, {hi, 0}, {}};
  const Orvant::Stat::HeroStatFigures before = Figures(s);
  BuyWhileOffered(s);
  ASSERT_FALSE(s.bought.empty());
  EXPECT_EQ(s.bought[0].kind, Kind::UnlockBow);
  EXPECT_NE(s.bow, 0) << "the new bow is in use";
  const Orvant::Stat::HeroStatFigures after = Figures(s);
  EXPECT_GT(after.arrowDamage, before.arrowDamage);
  EXPECT_GE(after.maxHp, before.maxHp);
  for (size_t i = 1; i < s.bought.size(); ++i)
    EXPECT_NE(s.bought[i].kind, Kind::UnlockBow) << "one new bow at a time";
}

// A career on about the shipped stages' gold: every purchase is paid, the gold held stays
// below the dearest unlock it saves for (no hoarding), a later bow is taken into use and
// raised, and the hero ends well into its levels.
TEST(CareerPlanner, ACareerKeepsSpendingAndTakesLaterBows) {
  const long long perStage[] = {85, 360, 770, 1540, 2630, 4990, 9220, 15330};
  Shopping s{Starter(), 0, {500, 0}, {}};
  for (int stage = 0; stage < 80; ++stage) {
    SCOPED_TRACE(stage);
    s.wallet.gold += perStage[stage / 10];
    BuyWhileOffered(s);
    EXPECT_LT(s.wallet.gold, 110'000 + 15'330);
  }
  EXPECT_NE(s.bow, 0) << "a later bow was taken into use";
  int bowLevel = 0;
  for (const auto& b : s.profile.bowHeroCreateList)
    if (b.bowId == s.bow) bowLevel = b.bowLevel;
  EXPECT_GE(bowLevel, 5);
  EXPECT_GE(s.profile.listPlayerCreated[0].LvPlayer(), 40);
}

}  // namespace
