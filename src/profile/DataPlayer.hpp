/*
 * Holds the saved state of one hero as plain members and offers it to a visitor under fixed text
 * keys, so one list of fields serves both reading and writing. Most code reads and changes the
 * members through small accessors that check nothing; SetName is the one with an effect beyond its
 * own member. GameNewManager loads a record for each hero slot, limits its values right after
 * loading, and marks it for saving when it changes.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "gamedata/MapDataLevel.hpp"
#include "profile/DataItemEUEquip.hpp"
#include "profile/DataPersonalRecord.hpp"
#include "profile/DataPowerUp.hpp"
#include "profile/TimeInGame.hpp"

/// The progress record of one hero slot, saved under its own key. Most members belong to
/// modes this game does not have; they are kept so older texts are written back unchanged.
struct DataPlayer {
  std::string namePlayer;
  std::string namePVP;
  // The initial values here also serve as defaults for loading: a key that the stored text lacks
  // leaves its member as constructed. A text without "eloWeek" therefore gives 1000, not 0.
  int eloWeek = 1000;
  int eloLifeTime = 1000;
  int battleWin = 0;
  int battleLose = 0;
  int battleQuit = 0;
  int battleStreak = 0;
  int turnSurvivalWasPlay = 0;
  int turnSurvivalBuy = 0;
  bool isPlayingBattlePVP = false;
  bool isRequireChangeName = false;
  int numberRequireChangeName = 0;
  int goldBet = 0;
  int soulBet = 0;
  std::string timeLastFindNext;
  int numFindNextToday = 0;
  // Starts at 50, so a new record and an older text without this key both begin with 50.
  int numTurnBattleLadder = 50;
  int numTurnBattleLadderBuyOnSeason = 0;
  int numTurnBattleLadderBuyLiveTime = 0;
  int lastSeasonLadder = 0;
  DataItemEUEquip itemWeapon;
  DataItemEUEquip itemArmor;
  DataItemEUEquip itemRing;
  DataItemEUEquip itemVong;
  int stageIdLose = -1;
  DataPersonalRecord dataPersonalRecord;
  int _evolutionLevel = 0;
  int _gloryLevel = 0;
  // The hero's slot in the profile carries the same level. GameNewManager::LevelChange writes
  // both, and a change made only here would leave the two apart.
  int _lvPlayer = 0;
  int64_t _expPlayer = 0;
  int64_t _stamina = 0;
  int _soulStreak = 0;
  int maxSlotItem = 0;
  TimeInGame timePlayServival;
  engine::Vector2 timeBestSurvival;
  int roundBestTrickMode = 0;
  int skipTime = 0;
  int skipGold = 0;
  int skipSoul = 0;
  int skipExp = 0;
  int skipRoundTrickMode = 0;
  int skipTimeTrickMode = 0;
  int skipGoldTrickMode = 0;
  int skipSoulTrickMode = 0;
  int skipExpTrickMode = 0;
  int countPlayTrickMode = 0;
  TimeInGame timePlayTrickMode;
  bool isPlayedServival = false;
  bool isPlayedTrickMode = false;
  bool isPlayedPVP = false;
  bool isPlayedLadder = false;
  std::vector<DataPowerUp> listDataPowerUpMap;
  std::vector<DataPowerUp> listDataPowerUpServival;
  std::vector<DataPowerUp> listDataPowerUpTrickMode;
  std::vector<DataPowerUp> listDataPowerUpPVPMode;
  std::vector<MapDataLevel> listDataMap;  // per-hero map states of an earlier version
  std::vector<int> countDataBuyShopLadder;
  std::vector<int> ownedSkinsId;
  int64_t injureTime = 0;
  int activeSkinId = -1;
  // Zero or less means not set yet. The first level change fills it with the new level plus one,
  // and later changes leave it alone: reaching level 4 stores 5, and reaching level 5 keeps that
  // 5.
  int _bonusLevelUp = 0;

  /// Told of every real change of the name; not stored.
  std::function<void(const std::string&)> onNameChange = [](const std::string&) {};

  // Returns a reference to the member itself, so a caller who needs the old name after SetName
  // must copy it first.
  const std::string& Name() const { return namePlayer; }
  /// Stores a different name and tells onNameChange; the same name again does nothing.
  void SetName(const std::string& name);
  int UserLevel() const { return _lvPlayer; }
  // This setter and those below take any number, negative ones too. They neither save nor tell
  // anyone, so the caller must ask GameNewManager for a save.
  void SetUserLevel(int lv) { _lvPlayer = lv; }
  int EvolutionLevel() const { return _evolutionLevel; }
  void SetEvolutionLevel(int lv) { _evolutionLevel = lv; }
  int GloryLevel() const { return _gloryLevel; }
  void SetGloryLevel(int lv) { _gloryLevel = lv; }
  int64_t Exp() const { return _expPlayer; }
  void SetExp(int64_t exp) { _expPlayer = exp; }
  int64_t Stamina() const { return _stamina; }
  void SetStamina(int64_t s) { _stamina = s; }
  int bonusLevelUp() const { return _bonusLevelUp; }
  void SetBonusLevelUp(int b) { _bonusLevelUp = b; }

  // Passes each stored member by reference, so a reading visitor can overwrite it in place.
  // Loading sets namePlayer directly and not through SetName, so onNameChange stays silent. A new
  // member must be added here too, or its value is lost when the record is saved and loaded again.
  template <class V>
  void Fields(V& v) {
    // The strings are the keys in saved texts. A member can be renamed freely, but a changed
    // string would no longer match older texts, and the value would fall back to its default.
    v("namePlayer", namePlayer);
    v("namePVP", namePVP);
    v("eloWeek", eloWeek);
    v("eloLifeTime", eloLifeTime);
    v("battleWin", battleWin);
    v("battleLose", battleLose);
    v("battleQuit", battleQuit);
    v("battleStreak", battleStreak);
    v("turnSurvivalWasPlay", turnSurvivalWasPlay);
    v("turnSurvivalBuy", turnSurvivalBuy);
    v("isPlayingBattlePVP", isPlayingBattlePVP);
    v("isRequireChangeName", isRequireChangeName);
    v("numberRequireChangeName", numberRequireChangeName);
    v("goldBet", goldBet);
    v("soulBet", soulBet);
    v("timeLastFindNext", timeLastFindNext);
    v("numFindNextToday", numFindNextToday);
    v("numTurnBattleLadder", numTurnBattleLadder);
    v("numTurnBattleLadderBuyOnSeason", numTurnBattleLadderBuyOnSeason);
    v("numTurnBattleLadderBuyLiveTime", numTurnBattleLadderBuyLiveTime);
    v("lastSeasonLadder", lastSeasonLadder);
    v("itemWeapon", itemWeapon);
    v("itemArmor", itemArmor);
    v("itemRing", itemRing);
    v("itemVong", itemVong);
    v("stageIdLose", stageIdLose);
    v("dataPersonalRecord", dataPersonalRecord);
    // The leading underscore is part of the stored key.
    v("_evolutionLevel", _evolutionLevel);
    v("_gloryLevel", _gloryLevel);
    v("_lvPlayer", _lvPlayer);
    v("_expPlayer", _expPlayer);
    v("_stamina", _stamina);
    v("_soulStreak", _soulStreak);
    v("maxSlotItem", maxSlotItem);
    v("timePlayServival", timePlayServival);
    v("timeBestSurvival", timeBestSurvival);
    v("roundBestTrickMode", roundBestTrickMode);
    v("skipTime", skipTime);
    v("skipGold", skipGold);
    v("skipSoul", skipSoul);
    v("skipExp", skipExp);
    v("skipRoundTrickMode", skipRoundTrickMode);
    v("skipTimeTrickMode", skipTimeTrickMode);
    v("skipGoldTrickMode", skipGoldTrickMode);
    v("skipSoulTrickMode", skipSoulTrickMode);
    v("skipExpTrickMode", skipExpTrickMode);
    v("countPlayTrickMode", countPlayTrickMode);
    v("timePlayTrickMode", timePlayTrickMode);
    v("isPlayedServival", isPlayedServival);
    v("isPlayedTrickMode", isPlayedTrickMode);
    v("isPlayedPVP", isPlayedPVP);
    v("isPlayedLadder", isPlayedLadder);
    v("listDataPowerUpMap", listDataPowerUpMap);
    v("listDataPowerUpServival", listDataPowerUpServival);
    v("listDataPowerUpTrickMode", listDataPowerUpTrickMode);
    v("listDataPowerUpPVPMode", listDataPowerUpPVPMode);
    // Only carried along for older texts: GameNewManager takes the campaign progress from the list
    // of the same name in the profile.
    v("listDataMap", listDataMap);
    v("countDataBuyShopLadder", countDataBuyShopLadder);
    v("ownedSkinsId", ownedSkinsId);
    v("injureTime", injureTime);
    v("activeSkinId", activeSkinId);
    v("_bonusLevelUp", _bonusLevelUp);
  }
};
