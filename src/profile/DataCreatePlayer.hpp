#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gamedata/MapDataLevel.hpp"
#include "gamedata/MapWithDifficultToSave.hpp"
#include "gamedata/StarRewardDataSave.hpp"
#include "profile/BowHeroCreateInfo.hpp"
#include "profile/DataCreatePlayerInfo.hpp"
#include "profile/Inventory.hpp"
#include "profile/InventoryOld.hpp"
#include "profile/QuestStageDataSave.hpp"
#include "profile/TimeInGame.hpp"

/// The account-wide profile: currencies and items, hero and bow slots, map progress,
/// reward multipliers and dates. Members nothing reads are kept so older texts are
/// written back unchanged.
struct DataCreatePlayer {
  static constexpr const char* kExpiryGoldKey = "ExpiryDateLimitedGoldRatio";
  static constexpr const char* kExpiryExpKey = "ExpiryDateLimitedExpRatio";

  int64_t _gold = 0;
  int64_t _gem = 0;
  int64_t _stamina = 0;
  int64_t _spinTicket = 0;
  int64_t _fireArrowBooster = 0;
  int64_t _shieldBooster = 0;
  int64_t _healingBooster = 0;
  int ratioExp = 1;
  int ratioGold = 1;
  std::vector<int> characterUnlocks;
  InventoryOld inventory;
  bool isConvertInventory = false;
  Inventory inventoryNew;
  int limitedRatioExp = 0;
  int limitedRatioGold = 0;
  std::vector<DataCreatePlayerInfo> listPlayerCreated;
  int dayCollectR = 0;
  TimeInGame timeCollect;
  TimeInGame timeBackupData;
  TimeInGame timeGift;
  TimeInGame firstTimeEnterGame;
  TimeInGame lastTimeClaimPlayGift;
  TimeInGame lastTimeLogin;
  TimeInGame lastWeekLogin;
  bool isLoggedGoogle = false;
  std::string idGoogle;
  std::string nameGoogle;
  std::string emailGoogle;
  std::string urlAvatar;
  bool isLoggedFacebook = false;
  int ratioBetLimit = 100;
  int ratioBetLose = 100;
  int _multiRewardVideo = 1;
  std::vector<int> listHaloweenPumkinShopItemBuyTimes;
  std::vector<int> listNoelShopItemBuyTimes;
  int slotInventoryUnlockFree = 0;
  bool isHasDataAccount = false;
  int countVideoMainInDay = 0;
  TimeInGame timeSaveStamina;
  std::vector<int> chestFreeOnday;
  int timeAutoTotal = 0;
  bool isConvertDataPVE = false;
  int currentFistGift = 0;
  std::vector<int> winLadder;
  int currentLadderSeason = 0;
  std::vector<int> allRewardLadderReceived;
  std::vector<MapDataLevel> listDataMap;
  int _bonusLevelUp = 0;
  std::vector<int> _listBestTimeGold;
  std::vector<int> _listBestTimeExp;
  std::vector<int> _listBestTimeItem;
  std::vector<StarRewardDataSave> starRewardDataList;
  std::vector<QuestStageDataSave> questStageDataList;
  std::vector<MapWithDifficultToSave> mapDiffToSaveList;
  std::vector<BowHeroCreateInfo> bowHeroCreateList;
  int currentMission = 0;  // next stage within the current map, 0..9
  int currentMap = 0;

  /// Hero id → position in listPlayerCreated; not stored, rebuilt by InitSlots.
  std::map<int, int> dictDataPlayerCreated;

  /// Called when a limited multiplier has just expired, so the profile gets saved.
  static inline std::function<void()> onLimitedRatioExpired;

  /// Rebuilds the hero-id index from the slot list.
  void InitSlots();
  void ClearSlot();
  /// Appends the slot; the index then points that hero id at it.
  void AddSlot(DataCreatePlayerInfo slot);
  /// A new slot numbered one past the last slot (0 for the first).
  void AddCharSlot(int heroId, const std::string& heroName);
  /// The slot at that position, or null.
  DataCreatePlayerInfo* GetSlot(int heroIndex);
  /// The slot of that hero id, or null.
  DataCreatePlayerInfo* FindSlotByHeroId(int heroId);
  void AddBowSlot(const BowHeroCreateInfo& bow) { bowHeroCreateList.push_back(bow); }
  int NumberSlotCreated() const { return static_cast<int>(listPlayerCreated.size()); }
  int NumberBowSlotCreated() const { return static_cast<int>(bowHeroCreateList.size()); }

  /// The larger of the permanent and the limited gold multiplier; 1 when that is below 2.
  int RatioGold();
  /// Takes only a positive value above the current permanent multiplier.
  void SetRatioGold(int value);
  /// The limited multiplier, after dropping it to 1 when its stored expiry has passed.
  int LimitedRatioGold();
  void SetLimitedRatioGold(int value);
  int RatioExp();
  void SetRatioExp(int value);
  int LimitedRatioExp();
  void SetLimitedRatioExp(int value);

  template <class V>
  void Fields(V& v) {
    v("_gold", _gold);
    v("_gem", _gem);
    v("_stamina", _stamina);
    v("_spinTicket", _spinTicket);
    v("_fireArrowBooster", _fireArrowBooster);
    v("_shieldBooster", _shieldBooster);
    v("_healingBooster", _healingBooster);
    v("ratioExp", ratioExp);
    v("ratioGold", ratioGold);
    v("characterUnlocks", characterUnlocks);
    v("inventory", inventory);
    v("isConvertInventory", isConvertInventory);
    v("inventoryNew", inventoryNew);
    v("limitedRatioExp", limitedRatioExp);
    v("limitedRatioGold", limitedRatioGold);
    v("listPlayerCreated", listPlayerCreated);
    v("dayCollectR", dayCollectR);
    v("timeCollect", timeCollect);
    v("timeBackupData", timeBackupData);
    v("timeGift", timeGift);
    v("firstTimeEnterGame", firstTimeEnterGame);
    v("lastTimeClaimPlayGift", lastTimeClaimPlayGift);
    v("lastTimeLogin", lastTimeLogin);
    v("lastWeekLogin", lastWeekLogin);
    v("isLoggedGoogle", isLoggedGoogle);
    v("idGoogle", idGoogle);
    v("nameGoogle", nameGoogle);
    v("emailGoogle", emailGoogle);
    v("urlAvatar", urlAvatar);
    v("isLoggedFacebook", isLoggedFacebook);
    v("ratioBetLimit", ratioBetLimit);
    v("ratioBetLose", ratioBetLose);
    v("_multiRewardVideo", _multiRewardVideo);
    v("listHaloweenPumkinShopItemBuyTimes", listHaloweenPumkinShopItemBuyTimes);
    v("listNoelShopItemBuyTimes", listNoelShopItemBuyTimes);
    v("slotInventoryUnlockFree", slotInventoryUnlockFree);
    v("isHasDataAccount", isHasDataAccount);
    v("countVideoMainInDay", countVideoMainInDay);
    v("timeSaveStamina", timeSaveStamina);
    v("chestFreeOnday", chestFreeOnday);
    v("timeAutoTotal", timeAutoTotal);
    v("isConvertDataPVE", isConvertDataPVE);
    v("currentFistGift", currentFistGift);
    v("winLadder", winLadder);
    v("currentLadderSeason", currentLadderSeason);
    v("allRewardLadderReceived", allRewardLadderReceived);
    v("listDataMap", listDataMap);
    v("_bonusLevelUp", _bonusLevelUp);
    v("_listBestTimeGold", _listBestTimeGold);
    v("_listBestTimeExp", _listBestTimeExp);
    v("_listBestTimeItem", _listBestTimeItem);
    v("starRewardDataList", starRewardDataList);
    v("questStageDataList", questStageDataList);
    v("mapDiffToSaveList", mapDiffToSaveList);
    v("bowHeroCreateList", bowHeroCreateList);
    v("currentMission", currentMission);
    v("currentMap", currentMap);
  }
};
