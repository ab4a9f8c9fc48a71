/*
 * Shows one gold offer on a shop card and sells it for gems. LoadData stores the offer, draws it
 * through Refresh and connects the button to Buy, which works from that stored copy and not from
 * the label texts. Buy checks the gem balance, takes the price, adds the gold and then announces
 * the purchase as an event.
 */
#include "rewards/EleItemShop.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RichLabel.hpp"
#include "foundation/EventDispatcherExtension.hpp"
#include "foundation/UtilityGame.hpp"
#include "profile/Item.hpp"
#include "profile/ResourcesUtil.hpp"
#include "services/AnalyticsEvents.hpp"
#include "services/Localize.hpp"
#include "ui/PopupManager.hpp"
#include "ui/UISound.hpp"

std::string EleItemShop::AmountText(const ShopItemValue& offer) {
  std::string text =
      "<color=yellow>" + UtilityGame::formatMoney(static_cast<int64_t>(offer.value)) + "</color>";
  if (offer.bonus > 0)
    text += "<size=40><color=#00FF00> +" + UtilityGame::ConvertKMT(offer.bonus) + "</color></size>";
  return text;
}

void EleItemShop::LoadData(const ShopItemValue& offer) {
  itemShopData = offer;
  Refresh();
  if (clickBtn) {
    // Old listeners go first, because a card loaded twice would otherwise buy twice on one press.
    clickBtn->onClick.RemoveAllListeners();
    engine::Ref<EleItemShop> self(this);
    clickBtn->onClick.AddListener([self] {
      if (self) self->Buy();
    });
  }
}

void EleItemShop::Refresh() {
  const ShopItemValue& o = itemShopData;
  // Buy rounds the price the same way, so the label and the charge agree: 2.6 shows and costs 3
  // gems.
  const int price = static_cast<int>(std::lround(o.price));
  if (priceLabel) priceLabel->text = std::to_string(price) + " <sprite=1>";
  if (titleLabel)
    titleLabel->text = UtilityGame::Format(Localize::GetLocalizedStringOrKey(o.localizeName),
                                           {Localize::GetLocalizedStringOrKey("gold_symbol")});
  if (receiveValue) receiveValue->text = AmountText(o);
  if (percentInfoLabel) {
    percentInfoLabel->gameObject()->SetActive(o.percent != 0);
    if (percentBadge) percentBadge->SetActive(o.percent != 0);
    percentInfoLabel->text =
        Localize::GetLocalizedStringOrKey("bonus") + " " + std::to_string(o.percent) + "%";
  }
}

bool EleItemShop::Buy() {
  const int price = static_cast<int>(std::lround(itemShopData.price));
  AnalyticsEvents::ItemShop("Gold", price);
  PlayClickSound();
  ResourcesUtil* store = ResourcesUtil::Instance();
  const int gem = static_cast<int>(TypeResourcesValue::Gem);
  // A missing store is handled like too few gems, so nothing is taken or paid.
  if (!store || !store->CheckResource(TypeResources::Resources, gem, price)) {
    AnalyticsEvents::ItemShop("Gold_Buy_Failed", price);
    // The inner pattern swaps its arguments: with a price of 30 it gives "30 <sprite=1>", the same
    // icon as the price label.
    if (PopupManager* p = PopupManager::Instance())
      p->OpenNotification(
          UtilityGame::Format(Localize::GetLocalizedStringOrKey("not_enough_res_value"),
                              {UtilityGame::Format("{1} <sprite={0}>", {1, price})}));
    return false;
  }
  AnalyticsEvents::ItemShop("Gold_Buy_Succeed", price);
  store->SubResource(TypeResources::Resources, gem, price, true);
  // Value and bonus are paid as one sum, so 1000 with a bonus of 200 adds 1200, and the event
  // reports that same total.
  const int gold = itemShopData.value + itemShopData.bonus;
  store->AddResource(TypeResources::Resources, static_cast<int>(TypeResourcesValue::Gold), gold,
                     true);
  PostEvent(this, EventID::BuyMoneySuccess, Item(TypeResourcesValue::Gold, gold));
  return true;
}
