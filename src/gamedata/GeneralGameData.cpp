/*
 * Turns the text of the balance tables into the records of GeneralGameData. Each loader hands
 * RowReader a lambda that reads named cells into locals and stores them only while the reader
 * reports no fault, so a half-read row is never kept. Single-record tables go through FirstRow and
 * leave the previous record in place on a fault. List tables go through EachRow and empty their
 * list first, so a repeated load replaces rows instead of adding to them. Each loader writes its
 * own member, so they need no particular order.
 */
#include "gamedata/GeneralGameData.hpp"

#include "engine/core/Log.hpp"
#include "gamedata/RowReader.hpp"

// The match is exact and case-sensitive. LoadPriceGameData relies on None to recognise an unknown
// name.
BoosterItem GeneralGameData::ParseBoosterType(std::string_view text) {
  if (text == "booster_fire_arrow") return BoosterItem::Fire_Arrow_Booster;
  if (text == "booster_shield") return BoosterItem::Shield_Booster;
  if (text == "booster_healing") return BoosterItem::Healing_Booster;
  if (text == "booster_three_arrow") return BoosterItem::Three_Arrow_Booster;
  return BoosterItem::None;
}

TableStatus GeneralGameData::LoadDataCreatePlayer(std::string_view text) {
  return RowReader::FirstRow(text, [this](RowReader& r) {
    CSVDataCreateplayer d;
    d.gold = r.Int("gold");
    d.gem = r.Int("soul");
    d.stamina = r.Int("stamina");
    d.spinTicket = r.Int("spinTicket");
    // Booster counts are not read from the table, so this assignment also puts them back to 0.
    if (r.ok()) dataCreatePlayer = d;
  });
}

TableStatus GeneralGameData::LoadPriceGameData(std::string_view text) {
  boosterPriceData.clear();
  return RowReader::EachRow(text, [this](RowReader& r) {
    BoosterPriceData d;
    const std::string type = r.Text("typePrice");
    d.type = ParseBoosterType(type);
    // An unknown type is no fault: it logs a warning and the row is still stored, under None. The
    // ok() test keeps a cell that failed to read from logging it as well.
    if (r.ok() && d.type == BoosterItem::None) engine::Debug::LogWarning("Not found");
    d.itemPrice = r.ItemCell("itemPrice");
    if (r.ok()) boosterPriceData.push_back(d);
  });
}

TableStatus GeneralGameData::LoadDataPotionInGame(std::string_view text) {
  // Emptying the list also restarts the running total, which continues from the last stored row.
  listDataPotionInGame.clear();
  return RowReader::EachRow(text, [this](RowReader& r) {
    CSVDataPotionInGame d;
    d.type = r.Text("type");
    d.id = r.Int("id");
    d.duration = r.Int("duration");
    d.percent = r.Float("percent");
    d.rateDrop = r.Float("rateDrop");
    if (!r.ok()) return;
    // Each stored rate is the sum up to its row: rates 10, 20 and 5 become 10, 30 and 35, so the
    // last entry holds the total. Row order matters, and a row's own rate is its value minus the
    // previous one.
    if (!listDataPotionInGame.empty()) d.rateDrop += listDataPotionInGame.back().rateDrop;
    listDataPotionInGame.push_back(d);
  });
}

TableStatus GeneralGameData::LoadDataPowerUp(std::string_view text) {
  listDataPowerUp.clear();
  return RowReader::EachRow(text, [this](RowReader& r) {
    CSVDataPowerUp d;
    d.levelMap = r.Int("levelMap");
    d.percentHP = r.Float("percentHP");
    d.priceHP = r.Int("priceHP");
    d.percentDamage = r.Float("percentDamage");
    d.priceDamage = r.Int("priceDamage");
    d.percentDef = r.Float("percentDef");
    d.priceDef = r.Int("priceDef");
    d.percentSpeed = r.Float("percentSpeed");
    d.priceSpeed = r.Int("priceSpeed");
    if (r.ok()) listDataPowerUp.push_back(d);
  });
}

TableStatus GeneralGameData::LoadDataRevivePrice(std::string_view text) {
  listDataRevivePrice.clear();
  return RowReader::EachRow(text, [this](RowReader& r) {
    CSVDataRevivePrice d;
    d.level = r.Int("level");
    d.gameOverRevive = r.Int("gameOverRevive");
    // Kept as the cell's text; its form is not checked here.
    d.valueGameOver = r.Text("valueGameOver");
    d.timeOverRevive = r.Int("timeOverRevive");
    d.valueTimeOver = r.Text("valueTimeOver");
    if (r.ok()) listDataRevivePrice.push_back(d);
  });
}

TableStatus GeneralGameData::LoadDataReviveValue(std::string_view text) {
  return RowReader::FirstRow(text, [this](RowReader& r) {
    CSVDataReviveValue d;
    d.gameOverPercentHpRevive = r.Float("gameOverPercentHpRevive");
    d.gameOverTimeRevive = r.Int("gameOverTimeRevive");
    d.timeOverPercentHpRevive = r.Float("timeOverPercentHpRevive");
    d.timeOverTimeRevive = r.Int("timeOverTimeRevive");
    if (r.ok()) dataReviveValue = d;
  });
}

TableStatus GeneralGameData::LoadDataSurvivalMechanic(std::string_view text) {
  return RowReader::FirstRow(text, [this](RowReader& r) {
    CSVDataSurvivalMechanic d;
    d.rateDropSoul = r.Float("rateDropSoul");
    d.enemyOverNumber = r.Int("enemyOverNumber");
    d.rateSpecialMonster = r.Float("rateSpecialMonster");
    d.timeChangeDifficult = r.Int("timeChangeDifficult");
    if (r.ok()) dataSurvivalMechanic = d;
  });
}

TableStatus GeneralGameData::LoadDataDifficultSurvivalLevel(std::string_view text) {
  listDataDifficultSurvivalLevel.clear();
  return RowReader::EachRow(text, [this](RowReader& r) {
    DifficultSurvivalLevel d;
    const std::string name = r.Text("difficult");
    const auto type = ParseTypeLevelMap(name);
    if (r.ok() && !type) r.Fail("difficult", "\"" + name + "\" is not a map difficulty");
    d.time = r.Int("timeChange");
    // Returning here is what makes the dereference below valid, since an unknown name has already
    // failed the row.
    if (!r.ok()) return;
    d.typeMap = *type;
    listDataDifficultSurvivalLevel.push_back(d);
  });
}

TableStatus GeneralGameData::LoadDataUpgradeMonsterSurvivalByTime(std::string_view text) {
  upgradeMonsterByTimeSurvival.clear();
  return RowReader::EachRow(text, [this](RowReader& r) {
    UpgradeMonsterByTime d;
    d.id = r.Int("id");
    d.time = r.Int("time");
    d.multiStats = r.Float("multiStats");
    d.multiPrize = r.Float("multiPrize");
    // Rows keep the table's order; nothing here sorts by time or rejects a repeated id.
    if (r.ok()) upgradeMonsterByTimeSurvival.push_back(d);
  });
}

TableStatus GeneralGameData::LoadDataNameCollections(std::string_view text) {
  allName = {};
  return RowReader::EachRow(text, [this](RowReader& r) {
    std::string first = r.Text("firstName");
    std::string last = r.Text("lastName");
    // Both cells are read before either is stored, so a row that lacks one name adds nothing and
    // index i in one list still pairs with index i in the other.
    if (!r.ok()) return;
    allName.firstName.push_back(std::move(first));
    allName.lastName.push_back(std::move(last));
  });
}

TableStatus GeneralGameData::LoadExchangeRate(std::string_view text) {
  listExchangeRate.clear();
  return RowReader::EachRow(text, [this](RowReader& r) {
    ExchangeRate d;
    d.countryCode = r.Text("countryCode");
    d.country = r.Text("country");
    d.currency = r.Text("currency");
    d.exchangeRate = r.Float("exchangeRate");
    if (r.ok()) listExchangeRate.push_back(std::move(d));
  });
}

TableStatus GeneralGameData::LoadDataRankLadder(std::string_view text) {
  listRankLadder.clear();
  return RowReader::EachRow(text, [this](RowReader& r) {
    LadderRank d;
    d.id = r.Int("id");
    d.rankName = r.Text("rankName");
    d.rankReward = r.Int("rankReward");
    if (r.ok()) listRankLadder.push_back(std::move(d));
  });
}
