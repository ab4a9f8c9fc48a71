#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "gamedata/TableError.hpp"
#include "gamedata/TypeLevelMap.hpp"
#include "profile/Item.hpp"
#include "profile/TypeResources.hpp"

/// Starting resources of a new profile.
struct CSVDataCreateplayer {
  int gold = 0;
  int gem = 0;
  int stamina = 0;
  int spinTicket = 0;
  int fireArrowBooster = 0;
  int shieldBooster = 0;
  int healingBooster = 0;
  int threeArrowBooster = 0;
};

/// The battle boosters. Values are stored, keep them stable.
enum class BoosterItem : int {
  None = 0,
  Fire_Arrow_Booster = 1,
  Shield_Booster = 2,
  Healing_Booster = 3,
  Three_Arrow_Booster = 4,
};

/// What one booster costs in battle.
struct BoosterPriceData {
  BoosterItem type = BoosterItem::None;
  Item itemPrice;
};

struct CSVDataPotionInGame {
  std::string type;
  int id = 0;
  float percent = 0;
  int duration = 0;
  float rateDrop = 0;  // running total over the list, for weighted picking
};

struct CSVDataPowerUp {
  int levelMap = 0;
  float percentHP = 0;
  int priceHP = 0;
  float percentDamage = 0;
  int priceDamage = 0;
  float percentDef = 0;
  int priceDef = 0;
  float percentSpeed = 0;
  int priceSpeed = 0;
};

struct CSVDataRevivePrice {
  int level = 0;
  int gameOverRevive = 0;
  std::string valueGameOver;
  int timeOverRevive = 0;
  std::string valueTimeOver;
};

struct CSVDataReviveValue {
  float gameOverPercentHpRevive = 0;
  int gameOverTimeRevive = 0;
  float timeOverPercentHpRevive = 0;
  int timeOverTimeRevive = 0;
};

struct CSVDataSurvivalMechanic {
  float rateDropSoul = 0;
  int enemyOverNumber = 0;
  float rateSpecialMonster = 0;
  int timeChangeDifficult = 0;
};

struct CSVDataSurvivalVideoReward {
  TypeResources prize = TypeResources::None;
  int id = 0;
  engine::Vector2 value;
  engine::Vector2 valueIncrease;
  int timeIncrease = 0;
  float rate = 0;
};

struct CSVDataTrickModeVideoReward {
  TypeResources prize = TypeResources::None;
  int id = 0;
  engine::Vector2 value;
  engine::Vector2 valueIncrease;
  float rate = 0;
};

struct DifficultSurvivalLevel {
  TypeLevelMap typeMap = TypeLevelMap::Normal;
  int time = 0;
};

struct TrickModePlayCondition {
  int staminaCost = 0;
  int freeTicket = 0;
  int soulRatioTicket = 0;
  float rateDropSoul = 0;
  int levelCondition = 0;
};

struct UpgradeMonsterByTime {
  int id = 0;
  int time = 0;
  float multiStats = 0;
  float multiPrize = 0;
};

/// Name pairs; both lists hold one entry per imported row.
struct NameCollections {
  std::vector<std::string> firstName;
  std::vector<std::string> lastName;
};

struct ExchangeRate {
  std::string countryCode;
  std::string country;
  std::string currency;
  float exchangeRate = 0;
};

struct LadderRank {
  int id = 0;
  std::string rankName;
  int rankReward = 0;
};

/// The general balance store: starting resources, booster prices and the side tables.
/// Each import takes one table's text and replaces its records; a fault stops the import
/// at that cell, keeping the rows taken before it.
struct GeneralGameData {
  CSVDataCreateplayer dataCreatePlayer;
  std::vector<BoosterPriceData> boosterPriceData;
  std::vector<CSVDataPotionInGame> listDataPotionInGame;
  std::vector<CSVDataPowerUp> listDataPowerUp;
  std::vector<CSVDataRevivePrice> listDataRevivePrice;
  CSVDataReviveValue dataReviveValue;
  CSVDataSurvivalMechanic dataSurvivalMechanic;
  std::vector<CSVDataSurvivalVideoReward> listDataSurvivalVideoReward;
  std::vector<DifficultSurvivalLevel> listDataDifficultSurvivalLevel;
  TrickModePlayCondition trickModePlayCondition;
  std::vector<CSVDataTrickModeVideoReward> listDataTrickModeVideoReward;
  std::vector<std::string> listEnemiesName;
  std::vector<int> listEnemiesScore;
  std::vector<ExchangeRate> listExchangeRate;
  std::vector<LadderRank> listRankLadder;
  NameCollections allName;
  std::vector<UpgradeMonsterByTime> upgradeMonsterByTimeSurvival;

  /// First row only: "gold", "soul" (gems), "stamina", "spinTicket"; boosters start at 0.
  TableStatus LoadDataCreatePlayer(std::string_view text);
  /// "typePrice" (booster_fire_arrow, booster_shield, …) and "itemPrice" (an item text).
  TableStatus LoadPriceGameData(std::string_view text);
  /// Drop rates are stored as running totals.
  TableStatus LoadDataPotionInGame(std::string_view text);
  TableStatus LoadDataPowerUp(std::string_view text);
  TableStatus LoadDataRevivePrice(std::string_view text);
  TableStatus LoadDataReviveValue(std::string_view text);
  TableStatus LoadDataSurvivalMechanic(std::string_view text);
  TableStatus LoadDataDifficultSurvivalLevel(std::string_view text);
  TableStatus LoadDataUpgradeMonsterSurvivalByTime(std::string_view text);
  TableStatus LoadDataNameCollections(std::string_view text);
  TableStatus LoadExchangeRate(std::string_view text);
  TableStatus LoadDataRankLadder(std::string_view text);

  /// The booster type named by a "typePrice" cell, `None` for an unknown text.
  static BoosterItem ParseBoosterType(std::string_view text);
};
