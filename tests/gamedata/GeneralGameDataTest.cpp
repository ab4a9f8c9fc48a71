/*
 * Feeds small tables as text to GeneralGameData and StatCollection and checks what ends up in
 * their fields. The loaders differ in ways a change can easily upset: the player table uses its
 * first row, the damage table its last, and the potion table adds up its rates as it goes. A bad
 * cell ends a load with an error that carries its line and column.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "gamedata/GeneralGameData.hpp"
#include "gamedata/StatCollection.hpp"

namespace {

TEST(GeneralGameData, CreatePlayerReadsFirstRowAndSoulAsGems) {
  GeneralGameData g;
  ASSERT_TRUE(g.LoadDataCreatePlayer("gold,soul,stamina,spinTicket\n500,20,30,1\n9,9,9,9\n").ok());
  EXPECT_EQ(g.dataCreatePlayer.gold, 500);
  EXPECT_EQ(g.dataCreatePlayer.gem, 20);
  EXPECT_EQ(g.dataCreatePlayer.stamina, 30);
  EXPECT_EQ(g.dataCreatePlayer.spinTicket, 1);
  // The header has no booster columns; their absence is no error, and the four counts add up to 0.
  EXPECT_EQ(g.dataCreatePlayer.fireArrowBooster + g.dataCreatePlayer.shieldBooster +
                g.dataCreatePlayer.healingBooster + g.dataCreatePlayer.threeArrowBooster,
            0);
}

TEST(GeneralGameData, SingleRowTablesWithoutDataRowFail) {
  GeneralGameData g;
  EXPECT_FALSE(g.LoadDataCreatePlayer("gold,soul,stamina,spinTicket\n").ok());
  EXPECT_FALSE(g.LoadDataReviveValue("gameOverPercentHpRevive\n").ok());
  EXPECT_FALSE(g.LoadDataSurvivalMechanic("").ok());
}

TEST(GeneralGameData, BoosterPricesMapTypeNames) {
  GeneralGameData g;
  std::vector<std::string> log;
  auto old =
      engine::Debug::SetSink([&](engine::LogLevel, const std::string& l) { log.push_back(l); });
  const auto status = g.LoadPriceGameData(
      "typePrice,itemPrice\n"
      "booster_fire_arrow,Resources:Gem:5\n"
      "booster_shield,Resources:1:6\n"
      "booster_healing,Resources:Gold:300\n"
      "booster_three_arrow,Resources:Gem:8\n"
      "Booster_Shield,Resources:Gem:1\n");
  engine::Debug::SetSink(old);
  ASSERT_TRUE(status.ok());
  ASSERT_EQ(g.boosterPriceData.size(), 5u);
  // Names are matched with their case: Booster_Shield is not booster_shield, so the last row loads
  // as None, logs one line and leaves the status ok. In Resources:1:6 a number stands where the
  // other rows have a name.
  const BoosterItem want[] = {BoosterItem::Fire_Arrow_Booster, BoosterItem::Shield_Booster,
                              BoosterItem::Healing_Booster, BoosterItem::Three_Arrow_Booster,
                              BoosterItem::None};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(g.boosterPriceData[i].type, want[i]) << i;
  EXPECT_EQ(g.boosterPriceData[2].itemPrice, Item(TypeResourcesValue::Gold, 300));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("Not found"), std::string::npos);
}

TEST(GeneralGameData, PotionDropRatesAreRunningTotals) {
  GeneralGameData g;
  ASSERT_TRUE(g.LoadDataPotionInGame("type,id,duration,percent,rateDrop\n"
                                     "a,0,1,0.5,10\nb,1,1,0.5,20\nc,2,1,0.5,70\n")
                  .ok());
  ASSERT_EQ(g.listDataPotionInGame.size(), 3u);
  EXPECT_FLOAT_EQ(g.listDataPotionInGame[0].rateDrop, 10);
  // Rates of 10, 20 and 70 become 10, 10 + 20 = 30 and 30 + 70 = 100, so the last entry holds the
  // sum.
  EXPECT_FLOAT_EQ(g.listDataPotionInGame[1].rateDrop, 30);
  EXPECT_FLOAT_EQ(g.listDataPotionInGame[2].rateDrop, 100);
  // A reload starts the running total again.
  ASSERT_TRUE(g.LoadDataPotionInGame("type,id,duration,percent,rateDrop\nz,0,1,1,5\n").ok());
  EXPECT_FLOAT_EQ(g.listDataPotionInGame[0].rateDrop, 5);
}

TEST(GeneralGameData, FaultNamesLineAndColumnAndKeepsEarlierRows) {
  struct Case {
    const char* name;
    std::string text;
    int line, column;
    size_t kept;
    const char* mentions;
  } cases[] = {
      {"bad integer", "id,time,multiStats,multiPrize\n0,0,1,1\n\n1,6O,1,1\n", 4, 2, 1, "6O"},
      {"bad float", "id,time,multiStats,multiPrize\n0,0,x,1\n", 2, 3, 0, "multiStats"},
      {"missing cell", "id,time,multiStats,multiPrize\n0,0,1,1\n1,2,3\n", 3, 4, 1, "multiPrize"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GeneralGameData g;
    const auto status = g.LoadDataUpgradeMonsterSurvivalByTime(c.text);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error->line, c.line);
    // A missing cell is reported at its header's column: 1,2,3 has three cells, and multiPrize is
    // column 4.
    EXPECT_EQ(status.error->column, c.column);
    EXPECT_NE(status.error->message.find(c.mentions), std::string::npos) << status.error->message;
    // The object keeps the rows read so far, so a caller that wants all or nothing must load into
    // a spare one.
    EXPECT_EQ(g.upgradeMonsterByTimeSurvival.size(), c.kept);
  }
}

TEST(GeneralGameData, SurvivalDifficultyNeedsAKnownName) {
  GeneralGameData g;
  ASSERT_TRUE(g.LoadDataDifficultSurvivalLevel("difficult,timeChange\nNightmare,300\n").ok());
  EXPECT_EQ(g.listDataDifficultSurvivalLevel[0].typeMap, TypeLevelMap::Nightmare);
  EXPECT_EQ(g.listDataDifficultSurvivalLevel[0].time, 300);
  // Unlike an unknown booster name, an unknown difficulty stops the load.
  const auto status = g.LoadDataDifficultSurvivalLevel("difficult,timeChange\nhard,1\n");
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error->column, 1);
}

TEST(GeneralGameData, NamesKeepOnePairPerRow) {
  GeneralGameData g;
  ASSERT_TRUE(
      g.LoadDataNameCollections("firstName,lastName\nAda,Byron\n\"Jo\",\"Van|Dyke\"\n").ok());
  // The two lists share an index, so the first and last name of a row must be added together.
  EXPECT_EQ(g.allName.firstName, (std::vector<std::string>{"Ada", "Jo"}));
  EXPECT_EQ(g.allName.lastName, (std::vector<std::string>{"Byron", "Van,Dyke"}));
}

TEST(StatCollection, LastRowWins) {
  StatCollection s;
  EXPECT_FLOAT_EQ(s.footDamagePercent, 0.7f);
  // The second row overwrites the first, so 2.5, 1.1 and 0.6 remain. The 0.7 checked above is the
  // default before a load.
  ASSERT_TRUE(s.LoadConfigDamage("headDamage,bodyDamage,footDamage\n3,1,0.5\n2.5,1.1,0.6\n").ok());
  EXPECT_FLOAT_EQ(s.headDamagePercent, 2.5f);
  EXPECT_FLOAT_EQ(s.bodyDamagePercent, 1.1f);
  EXPECT_FLOAT_EQ(s.footDamagePercent, 0.6f);
}

}  // namespace
