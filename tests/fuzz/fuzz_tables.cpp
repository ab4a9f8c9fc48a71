// Every table import over one input: the CSV reader in both forms, then each import the
// game runs at start. None may crash, hang or read out of bounds, whatever the bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.hpp"
#include "gamedata/CSVReader.hpp"
#include "gamedata/GameTables.hpp"
#include "gamedata/MapLevelData.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Debug::minLevel = engine::LogLevel::Error;
    engine::Debug::SetSink([](engine::LogLevel, const std::string&) {});
    return true;
  }();
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  (void)CSVReader::Read(text);
  CsvColumns columns;
  (void)CSVReader::ReadPro(text, columns);

  GameTables t;
  GeneralGameData& g = t.generalGameData;
  (void)g.LoadDataCreatePlayer(text);
  (void)g.LoadPriceGameData(text);
  (void)g.LoadDataPotionInGame(text);
  (void)g.LoadDataPowerUp(text);
  (void)g.LoadDataRevivePrice(text);
  (void)g.LoadDataReviveValue(text);
  (void)g.LoadDataSurvivalMechanic(text);
  (void)g.LoadDataDifficultSurvivalLevel(text);
  (void)g.LoadDataUpgradeMonsterSurvivalByTime(text);
  (void)g.LoadDataNameCollections(text);
  (void)g.LoadExchangeRate(text);
  (void)g.LoadDataRankLadder(text);
  (void)t.statCollection.LoadConfigDamage(text);
  (void)t.heroCollection.LoadHeroes(text);
  (void)t.inAppPurchaseHero.Load(text);
  (void)t.bowCollection.LoadDataBow(text);
  (void)t.bowHeroCollection.LoadDataBowHero(text);
  (void)t.accessoriesData.ReadDataProperties(text);
  (void)t.accessoriesData.ReadDataAccessories(text);
  HeroNew hero;
  (void)hero.LoadDataPlayer(text);
  BowData bow;
  (void)bow.LoadDataBowLevel(text);
  (void)t.campaign.enemyCollection.LoadData(text);
  DataLevelConfig levels;
  (void)levels.LoadDataLevel(text);

  // The per-map tables index maps by the ids they read: give them a few maps.
  MapLevelData maps;
  maps.listAllMap.resize(3);
  for (MapTotalLevel& m : maps.listAllMap) m.listStage.resize(10);
  (void)maps.LoadLevelData(text);
  (void)maps.LoadBossProperties(text);
  return 0;
}
