// The thrifty player's choice between battles, over the shipped tables.
#include <gtest/gtest.h>

#include "../gamedata/ShippedDataCopy.hpp"
#include "gamedata/GameDataLoader.hpp"
#include "gamedata/GameTables.hpp"
#include "profile/DataCreatePlayer.hpp"
#include "progression/CareerPlanner.hpp"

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

}  // namespace
