#include <gtest/gtest.h>

#include "progression/AccessoriesHelper.hpp"
#include "progression/BowCollection.hpp"
#include "progression/BowHeroCollection.hpp"
#include "progression/HeroCollection.hpp"
#include "progression/InAppPurchaseHero.hpp"
#include "progression/UpgradeRule.hpp"

namespace {

// Each hero is named after its position, so the name a lookup returns shows which entry it picked.
HeroCollection Heroes(int n) {
  HeroCollection c;
  c._listHero.resize(n);
  for (int i = 0; i < n; ++i) c._listHero[i]._name = std::string("h").append(std::to_string(i));
  return c;
}

BowData Bow(int id) {
  BowData b;
  b.bowID = id;
  return b;
}

// With five heroes, 5 is the first position past the end, 7 is further out and -1 lies before the
// start; each gives entry 0. An empty collection has no entry to fall back to and gives null, so a
// caller still needs a null check.
TEST(Catalogue, IdsPastTheEndFallBackToTheFirstEntry) {
  const HeroCollection heroes = Heroes(5);
  for (int id : {7, 5, -1}) EXPECT_EQ(heroes.GetHero(id)->Name(), "h0") << id;
  EXPECT_EQ(heroes.GetHero(4)->Name(), "h4");
  EXPECT_EQ(HeroCollection{}.GetHero(0), nullptr);

  BowCollection bows;
  // The ids 10 and 11 differ from the positions 0 and 1 on purpose: GetBow takes a position, not a
  // bowID, so GetBow(1) finds the bow whose id is 11.
  bows._bowList = {Bow(10), Bow(11)};
  EXPECT_EQ(bows.GetBow(2)->bowID, 10);
  EXPECT_EQ(bows.GetBow(1)->bowID, 11);
}

TEST(Catalogue, LevelsPastTheTableFallBackToLevelZero) {
  HeroNew hero;
  ASSERT_TRUE(hero.LoadDataPlayer("exp,dame,hp,itemUpgrade\n"
                                  "100,30,320,Resources:Gold:0\n"
                                  "200,33,350,Resources:Gold:150\n")
                  .ok());
  // Cells are matched by header name: dame fills Attack, so level 1, the second data row, gives
  // 33.
  EXPECT_FLOAT_EQ(hero.GetDataLevel(1).Attack, 33);
  for (int lv : {2, 99, -1}) EXPECT_FLOAT_EQ(hero.GetDataLevel(lv).Attack, 30) << lv;
  EXPECT_FLOAT_EQ(HeroNew{}.GetDataLevel(3).HpMax, 0);  // no table: an empty record, no crash

  BowData bow;
  ASSERT_TRUE(bow.LoadDataBowLevel("damage,arrowNumber,itemPriceUpgrade\n"
                                   "12,10,Resources:Gold:0\n13,10,Resources:Gem:4\n")
                  .ok());
  EXPECT_EQ(bow.GetBowDataLevel(1).ItemPriceUpgrade, Item(TypeResourcesValue::Gem, 4));
  // Only levels 0 and 1 exist, so level 25 reads row 0 and its damage of 12, not the last row's
  // 13.
  EXPECT_EQ(bow.GetBowDataLevel(25).Damage, 12);
}

TEST(Catalogue, HeroLevelColumnsAreOptionalButThePriceIsNot) {
  HeroNew hero;
  // An optional cell may be blank, but one that holds something must be a number.
  const auto unreadable = hero.LoadDataPlayer(
      "hp,dame,critChance,maxStaminaIncrease,itemUpgrade\n320,n/a,0.1,2,Resources:Gold:0\n");
  ASSERT_FALSE(unreadable.ok());
  EXPECT_EQ(unreadable.error->line, 2);
  EXPECT_EQ(unreadable.error->column, 2);
  ASSERT_TRUE(hero.LoadDataPlayer("hp,dame,critChance,maxStaminaIncrease,itemUpgrade\n"
                                  "320,,0.1,2,Resources:Gold:0\n")
                  .ok());
  const DataLevel& d = hero.GetDataLevel(0);
  EXPECT_FLOAT_EQ(d.HpMax, 320);
  EXPECT_FLOAT_EQ(d.Attack, 0);   // blank
  EXPECT_FLOAT_EQ(d.NextExp, 0);  // absent
  EXPECT_FLOAT_EQ(d.CritRate, 0.1f);
  EXPECT_EQ(d.MaxStamina, 2);
  const auto status = hero.LoadDataPlayer("hp,itemUpgrade\n320,Resources:Gold:0\n1,Gold:5\n");
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error->line, 3);
  EXPECT_EQ(status.error->column, 2);
  // The earlier load left one row and this one has one good row before the bad one. A count of one
  // shows that rows do not pile up over repeated loads and that the bad row adds none.
  EXPECT_EQ(hero._listDataLevel.size(), 1u);
}

// Bow columns are stricter than hero ones: leaving arrowNumber out of the header fails the load,
// where a hero table may omit exp. Cells follow the same rule as there: blank damage reads as 0,
// but the text x is an error in column 1.
TEST(Catalogue, BowLevelColumnsMustExistButMayBeUnreadable) {
  BowData bow;
  const auto unreadable =
      bow.LoadDataBowLevel("damage,arrowNumber,itemPriceUpgrade\nx,10,Resources:Gold:0\n");
  ASSERT_FALSE(unreadable.ok());
  EXPECT_EQ(unreadable.error->column, 1);
  ASSERT_TRUE(
      bow.LoadDataBowLevel("damage,arrowNumber,itemPriceUpgrade\n,10,Resources:Gold:0\n").ok());
  EXPECT_EQ(bow.GetBowDataLevel(0).Damage, 0);
  EXPECT_FALSE(bow.LoadDataBowLevel("damage,itemPriceUpgrade\n5,Resources:Gold:0\n").ok());
}

// Row i fills entry i whatever its bowID says. Entry 0 exists already, so it takes arrowImage from
// the table and keeps bowImage, which has no column here; the second row has no entry yet, so one
// is added.
TEST(Catalogue, BowTableFillsBowsInOrder) {
  BowCollection bows;
  bows._bowList = {Bow(0)};
  bows._bowList[0].bowImage = "kept";
  ASSERT_TRUE(
      bows.LoadDataBow("bowID,bowName,arrowImage\n0,bow_a,arrow_a\n5,bow_b,arrow_b\n").ok());
  ASSERT_EQ(bows.Count(), 2);
  EXPECT_EQ(bows._bowList[0].bowImage, "kept");
  EXPECT_EQ(bows._bowList[0].arrowImage, "arrow_a");
  EXPECT_EQ(bows._bowList[1].bowID, 5);
  // Searches by bowID, unlike GetBow, and returns a pointer into _bowList itself, so resizing the
  // list can leave that pointer dangling.
  EXPECT_EQ(bows.FindBowById(5), &bows._bowList[1]);
}

TEST(Catalogue, HeroTableIdsMustBeRowPositions) {
  HeroCollection heroes;
  ASSERT_TRUE(heroes.LoadHeroes("id,name,hairList\n0,Ada,h0~h1\n1,Bo,\n").ok());
  EXPECT_EQ(heroes.GetHero(0)->hairList, (std::vector<std::string>{"h0", "h1"}));
  EXPECT_TRUE(heroes.GetHero(1)->hairList.empty());
  // Paths longer than a short-string buffer: the pieces must not outlive their text.
  ASSERT_TRUE(heroes.LoadHeroes("id,name,hairList\n0,Ada,Hero/hero_0_hair_0~Hero/hero_0_hair_1\n").ok());
  EXPECT_EQ(heroes.GetHero(0)->hairList,
            (std::vector<std::string>{"Hero/hero_0_hair_0", "Hero/hero_0_hair_1"}));
  const auto status = heroes.LoadHeroes("id,name\n0,Ada\n2,Cy\n");
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error->line, 3);
  EXPECT_EQ(status.error->column, 1);
}

TEST(Catalogue, UnlockPrices) {
  InAppPurchaseHero p;
  // unlockStage has two forms: in 2~5 the part after the tilde becomes idStageUnlock, while a lone
  // 3 is read as idMapUnlock.
  ASSERT_TRUE(p.Load("id,priceGem,unlockStage\n1,300,2~5\n2,450,3\n").ok());
  EXPECT_EQ(p.GetPurchaseHeroData(1)->gem, 300);
  EXPECT_EQ(p.GetPurchaseHeroData(1)->idStageUnlock, 5);
  EXPECT_EQ(p.GetPurchaseHeroData(2)->idMapUnlock, 3);
  // Prices are found by id, not position, and an unknown id gives null rather than the first
  // entry, so a missing price cannot pass for another hero's.
  EXPECT_EQ(p.GetPurchaseHeroData(9), nullptr);
  BowHeroCollection b;
  ASSERT_TRUE(b.LoadDataBowHero("bowID,bowEffect,itemPriceUnlock\n3,fx,Resources:Gem:150\n").ok());
  EXPECT_EQ(b.FindByBowId(3)->itemPriceUnlock, Item(TypeResourcesValue::Gem, 150));
  EXPECT_EQ(b.FindByBowId(4), nullptr);
}

// Row 0 mixes the case of its booleans and has an empty piece in its level list, row 1 gives
// statType and applyToUnit as numbers, and row 2 names a stat that does not exist.
const char* kProperties =
    "id,isNormal,customIsNormal,localize,valueBasic,valueCustom,valueIncreaseDetail,statType,"
    "applyToUnit,applyToHero\n"
    "0,TRUE,false,p0,10,0,1:5~2:5~~3:10,Health,PLAYER,-1\n"
    "1,false,False,p1,0.5,3,,8,2,\n"
    "2,true,true,p2,1,0,,NoSuchStat,ALL,2\n";

TEST(Accessories, PropertyValuesPerLevelAddUp) {
  AccessoriesData data;
  ASSERT_TRUE(data.ReadDataProperties(kProperties).ok());
  const PropertyData& p0 = AccessoriesHelper::GetPropertyData(data, 0);
  EXPECT_TRUE(p0.isNormal);
  // Steps add up from valueBasic: 10 + 5 = 15, 15 + 5 = 20, 20 + 10 = 30. The empty piece between
  // the two tildes is skipped and adds no level.
  EXPECT_EQ(p0.valuePerLevel, (std::vector<float>{15, 20, 30}));
  EXPECT_EQ(p0.statType, Orvant::Stat::StatType::Health);
  EXPECT_EQ(p0.applyToHero, -1);
  const PropertyData& p1 = AccessoriesHelper::GetPropertyData(data, 1);
  EXPECT_TRUE(p1.valuePerLevel.empty());
  EXPECT_FLOAT_EQ(p1.value, 0.5f);
  EXPECT_EQ(p1.statType, Orvant::Stat::StatType::CritRate);  // by number
  EXPECT_EQ(p1.applyToUnit, Orvant::Stat::ApplyType::ENEMIES);
  EXPECT_EQ(p1.applyToHero, 0);  // an empty cell means hero 0
  // An unknown stat name loads as None without an error, whereas an unknown applyToUnit name fails
  // the load, as the next test shows.
  EXPECT_EQ(AccessoriesHelper::GetPropertyData(data, 2).statType, Orvant::Stat::StatType::None);
  // An id not in the table gives a record with both kinds set to None, so callers get a reference
  // they can read without a null check.
  const PropertyData& none = AccessoriesHelper::GetPropertyData(data, 42);
  EXPECT_EQ(none.statType, Orvant::Stat::StatType::None);
  EXPECT_EQ(none.applyToUnit, Orvant::Stat::ApplyType::None);
}

// Each case spoils one cell, and column is where the error must point: yes is not a boolean,
// Everyone is not a unit kind, and 1-5 lacks the colon between level and step.
TEST(Accessories, BadPropertyRowsFail) {
  const std::string header = "id,isNormal,customIsNormal,valueIncreaseDetail,applyToUnit\n";
  struct Case {
    const char* row;
    int column;
  } cases[] = {
      {"0,yes,false,,ALL", 2},
      {"0,true,false,,Everyone", 5},
      {"0,true,false,1-5,ALL", 4},
      {"0,true,false,,ALL\n0,true,false,,ALL", 1},  // duplicate id
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    AccessoriesData data;
    const auto status = data.ReadDataProperties(header + c.row);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error->column, c.column);
  }
}

// Within a rarity each rate becomes the running sum over the total, in row order. Rarity 1 has
// rates 1, 1 and 2, total 4, so its rows end at 25, 50 and 100; row b between them has another
// rarity and does not disturb the sum.
TEST(Accessories, FragmentRatesBecomeRunningPercentagesPerRarity) {
  AccessoriesData data;
  ASSERT_TRUE(
      data.ReadDataAccessories(
              "spineBoneName,rarity,listIdsProperty,heroIdRequired,levelRequired,fragmentRate\n"
              "a,1,0~1,-1,0,1\n"
              "b,0,,,0,3\n"
              "c,1,2,,0,1\n"
              "d,1,,0~2,5,2\n"
              "e,3,,,0,0\n")
          .ok());
  const auto& list = data._accessoriesData;
  EXPECT_FLOAT_EQ(list[0].fragmentRate, 25);
  EXPECT_FLOAT_EQ(list[2].fragmentRate, 50);
  EXPECT_FLOAT_EQ(list[3].fragmentRate, 100);
  EXPECT_FLOAT_EQ(list[1].fragmentRate, 100);  // alone in its rarity
  EXPECT_FLOAT_EQ(list[4].fragmentRate, 0);    // all zero: left alone
  // Ids default to the row position.
  const AccessoryData& d = AccessoriesHelper::GetAccessoryData(data, 3);
  EXPECT_EQ(d.spineBoneName, "d");
  EXPECT_EQ(d.GetStar(), 2);
  EXPECT_EQ(d.GetRarityKey(), "rare");
  EXPECT_TRUE(d.isRequiredHero());
  // A heroIdRequired of -1 means no hero is required, whereas 0~2 in row d is a real list that
  // includes hero 0.
  EXPECT_FALSE(AccessoriesHelper::GetAccessoryData(data, 0).isRequiredHero());
  EXPECT_EQ(AccessoriesHelper::GetAccessoryData(data, 0).listIdsPropertype,
            (std::vector<int>{0, 1}));
  const AccessoryData& missing = AccessoriesHelper::GetAccessoryData(data, 99);
  EXPECT_TRUE(missing.listIdsPropertype.empty());
  EXPECT_FALSE(missing.isRequiredHero());
}

TEST(Accessories, RarityOutsideTheListFails) {
  AccessoriesData data;
  // Rarity 3 loads in the test above, so 4 is the first value past the end.
  const auto status = data.ReadDataAccessories(
      "spineBoneName,rarity,listIdsProperty,heroIdRequired,levelRequired\nx,4,,,0\n");
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error->column, 2);
}

TEST(AccessoriesHelper, CellReaders) {
  const auto rows = CSVReader::Read(
      "plain,items,one,reward0,reward3,rewardRange_1\n"
      "1:100~~2:5,Resources:Gold:10~Cards:3:2,Resources:0:100,Resources:Gem:1,"
      "Materials:2:4~Resources:Gold:7,Resources:Gold:5:9\n");
  // The reads below share this status through the row reader, so one check after them covers them
  // all, and the failing read has to come last.
  TableStatus status;
  RowReader r(rows[0], status);
  EXPECT_EQ(
      AccessoriesHelper::GetListItemFromDictionary(TypeResources::Materials, r, "plain"),
      (std::vector<Item>{{TypeResources::Materials, 1, 100}, {TypeResources::Materials, 2, 5}}));
  // A column missing from the header gives an empty list and leaves the status ok.
  EXPECT_TRUE(
      AccessoriesHelper::GetListItemFromDictionary(TypeResources::Cards, r, "absent").empty());
  EXPECT_EQ(AccessoriesHelper::GetListItemFromDictionary(r, "items"),
            (std::vector<Item>{{TypeResourcesValue::Gold, 10}, {TypeResources::Cards, 3, 2}}));
  // A list cell holding one item gives that item.
  EXPECT_EQ(AccessoriesHelper::GetListItemFromDictionary(r, "one"),
            (std::vector<Item>{{TypeResourcesValue::Gold, 100}}));
  // The prefix gathers the numbered columns reward0 and reward3 in order, passing over the gap
  // between them, and a cell may hold several items. rewardRange_1 is not taken in; the range
  // reader below picks it up.
  EXPECT_EQ(AccessoriesHelper::GetListItemFromDictionary("t", r, "reward"),
            (std::vector<Item>{{TypeResourcesValue::Gem, 1},
                               {TypeResources::Materials, 2, 4},
                               {TypeResourcesValue::Gold, 7}}));
  const auto ranges = AccessoriesHelper::GetListItemRangeFromDictionary("t", r);
  ASSERT_EQ(ranges.size(), 1u);
  EXPECT_EQ(ranges[0].min, 5);
  EXPECT_EQ(ranges[0].max, 9);
  EXPECT_TRUE(status.ok());

  // Given a type, the reader expects id:value pairs, but this cell holds full three-part items.
  // The result is an empty list and an error at column 2.
  EXPECT_TRUE(
      AccessoriesHelper::GetListItemFromDictionary(TypeResources::Cards, r, "items").empty());
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error->column, 2);
}

TEST(UpgradeRule, OffersPricesAndMilestones) {
  HeroNew hero;
  // Records 0 to 98 cost ten times their index, so a price tells which record it came from, and
  // record 0 costs nothing, which the fallback check below relies on.
  for (int lv = 0; lv < 99; ++lv) {
    hero._listDataLevel.emplace_back();
    hero._listDataLevel.back().ItemUpgrade = Item(TypeResourcesValue::Gold, lv * 10);
  }
  // Going from stored 3 to 4 pays record 4; shown level 5 is a glory step.
  EXPECT_EQ(UpgradeRule::HeroUpgradePrice(hero, 3).value, 40);
  EXPECT_EQ(UpgradeRule::HeroMilestones(4), (UpgradeMilestones{true, false}));
  // Stored level 9 is shown as 10 and sets both flags for a hero, but only the first for a bow, as
  // the bow checks below show.
  EXPECT_EQ(UpgradeRule::HeroMilestones(9), (UpgradeMilestones{true, true}));
  EXPECT_EQ(UpgradeRule::HeroMilestones(98), (UpgradeMilestones{false, false}));
  EXPECT_EQ(UpgradeRule::BowMilestones(4), (UpgradeMilestones{true, false}));
  EXPECT_EQ(UpgradeRule::BowMilestones(9), (UpgradeMilestones{true, false}));
  EXPECT_EQ(UpgradeRule::BowMilestones(5), (UpgradeMilestones{false, false}));

  // The last upgrade on offer leads from 97 to 98 for a hero and from 23 to 24 for a bow; at 98
  // and 24 nothing more is offered.
  EXPECT_TRUE(UpgradeRule::IsHeroUpgradeOffered(97));
  EXPECT_FALSE(UpgradeRule::IsHeroUpgradeOffered(98));
  EXPECT_TRUE(UpgradeRule::IsBowUpgradeOffered(23));
  EXPECT_FALSE(UpgradeRule::IsBowUpgradeOffered(24));
  // Past the table the price falls back to record 0, whose 0 means "not offered".
  EXPECT_FALSE(UpgradeRule::IsPricePayable(UpgradeRule::HeroUpgradePrice(hero, 98)));
  EXPECT_TRUE(UpgradeRule::IsPricePayable(UpgradeRule::HeroUpgradePrice(hero, 0)));
  EXPECT_FALSE(UpgradeRule::IsPricePayable(Item{}));
}

}  // namespace
