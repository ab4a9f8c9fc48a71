#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/TableError.hpp"
#include "profile/TypeResources.hpp"

/// One gift of the daily gift: a resource id of the currencies and boosters, and an amount.
struct DailyGiftCollectEle {
  TypeResourcesValue typeReward = TypeResourcesValue::Gold;
  int quantity = 0;
};

/// The gifts of a seven-day cycle: days 0..5 one each, the seventh a list.
struct DailyGiftCollection {
  std::vector<DailyGiftCollectEle> dailyGiftList;
  std::vector<DailyGiftCollectEle> specialDayRewardList;
};

/// One sector of the wheel; `ratio` is the whole-number weight.
struct SpinElement {
  int id = 0;
  TypeResourcesValue typeReward = TypeResourcesValue::Gold;
  int quantity = 0;
  int ratio = 0;
};

/// The inclusive range of draw values that selects row `index`.
struct ContainNumber {
  int index = 0;
  int belowNumber = 0;
  int aboveNumber = 0;
};

/// The wheel's sectors in table order and their draw ranges.
struct SpinData {
  static constexpr int kSectors = 8;
  std::vector<SpinElement> spinDataList;
  std::vector<ContainNumber> containRatioList;

  /// Sum of all weights: draws run from 1 to this.
  int TotalWeight() const;
  /// The row whose range holds `value` (1..TotalWeight); -1 outside every range.
  int RowOfDraw(int value) const;
  /// A uniform draw from the shared random source, and its row.
  int DrawRow() const;
  /// Builds the draw ranges from the weights.
  void BuildRanges();
};

enum class TypeItemSell : int { Gem = 0, Gold = 1, Stamina = 2, Skip = 3 };

/// One offer of the shop.
struct ShopItemValue {
  int id = 0;
  int value = 0;
  int bonus = 0;
  int percent = 0;
  float price = 0;
  bool isSoul = false;
  std::string localizeName;
  TypeItemSell typeBuy = TypeItemSell::Gold;
};

/// The authored reward tables: daily gifts, the wheel and the shop offers.
struct RewardTables {
  static constexpr const char* kDailyGiftFile = "daily_gift.csv";
  static constexpr const char* kSpinFile = "spin.csv";
  static constexpr const char* kShopFile = "shop.csv";

  DailyGiftCollection dailyGift;
  SpinData spin;
  std::vector<ShopItemValue> shop;

  /// The tables of the running game (empty until LoadAll succeeds).
  static RewardTables& Get();

  TableStatus LoadDailyGift(std::string_view text);
  TableStatus LoadSpin(std::string_view text);
  TableStatus LoadShop(std::string_view text);
  /// Reads the three files from `dataDir`; on a fault the tables held before stay and the
  /// error names the file, line and column.
  TableStatus LoadAll(const std::filesystem::path& dataDir);

  /// The Gold offers in table order.
  std::vector<ShopItemValue> GoldOffers() const;
};
