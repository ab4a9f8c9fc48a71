#pragma once
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "rewards/RewardTables.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
class RichLabel;
}  // namespace engine

/// One offer of the shop's gold tab.
class EleItemShop : public engine::Component {
 public:
  engine::Ref<engine::Image> background;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Image> bgPriceBar;
  engine::Ref<engine::RichLabel> receiveValue;
  engine::Ref<engine::Label> percentInfoLabel;
  /// The badge behind the percent text; hidden with it.
  engine::Ref<engine::GameObject> percentBadge;
  engine::Ref<engine::Label> titleLabel;
  engine::Ref<engine::RichLabel> priceLabel;
  engine::Ref<engine::Button> clickBtn;
  ShopItemValue itemShopData;

  void LoadData(const ShopItemValue& offer);
  /// Re-reads the texts in the current language.
  void Refresh();
  /// Buys the offer with gems; true when it was paid.
  bool Buy();

  /// The amount text: the value with thousands separators, then the bonus when there is one.
  static std::string AmountText(const ShopItemValue& offer);
};
