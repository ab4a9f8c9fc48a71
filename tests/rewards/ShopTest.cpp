/*
 * Checks the shop from its table to its screen: which offers are read, how an amount is shown,
 * what a gold pack costs and pays, and how free gold is limited by a wait. The table tests parse
 * text of their own, while the screen tests open the panel through the menu layer and read the
 * results from the store. The wait is kept in PlayerPrefs and measured against the frozen clock,
 * so tests move it with Clock::Advance and use frames only to let the screen catch up.
 */
#include <gtest/gtest.h>

#include "RewardsFixture.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "rewards/EleItemShop.hpp"
#include "rewards/FreeGoldVideo.hpp"
#include "rewards/ModuleUIShopScreen.hpp"
#include "services/AdsManager.hpp"

namespace {

using engine::PlayerPrefs;

TEST(ShopTableTest, GoldOffersKeepTableOrderAndBadRowsNameTheirCell) {
  RewardTables t;
  ASSERT_TRUE(t.LoadShop("id,typeResource,originalValue,bonusValue,percentBonus,price,isSoul,"
                         "localizeName\n5,Gold,1000,200,20,10,false,a\n6,Gem,50,0,0,1,true,b\n"
                         "7,Gold,3000,0,0,25,false,c\n")
                  .ok());
  // The gem row between the two gold rows is left out, and 5 still comes before 7.
  auto gold = t.GoldOffers();
  ASSERT_EQ(gold.size(), 2u);
  EXPECT_EQ(gold[0].id, 5);
  EXPECT_EQ(gold[1].id, 7);
  const std::string head =
      "id,typeResource,originalValue,bonusValue,percentBonus,price,isSoul,localizeName\n";
  struct Case {
    const char* row;
    const char* says;
  };
  for (Case c :
       {Case{"0,Silver,10,0,0,1,false,a", "not Gem"},
        Case{"0,Gold,10,0,0,0,false,a", "whole number of gems"},
        Case{"0,Gold,10,-5,0,1,false,a", "below 0"}, Case{"0,Gold,0,0,0,1,false,a", "above 0"}}) {
    TableStatus s = t.LoadShop(head + c.row + "\n");
    ASSERT_FALSE(s.ok()) << c.row;
    EXPECT_EQ(s.error->line, 2);
    EXPECT_NE(s.error->message.find(c.says), std::string::npos) << s.error->message;
  }
}

TEST(ShopTableTest, AmountTextShowsTheValueWithSeparatorsAndTheBonus) {
  ShopItemValue o;
  o.value = 1000;
  o.bonus = 200;
  EXPECT_EQ(EleItemShop::AmountText(o),
            "<color=yellow>1,000</color><size=40><color=#00FF00> +200</color></size>");
  o.bonus = 0;
  EXPECT_EQ(EleItemShop::AmountText(o), "<color=yellow>1,000</color>");
}

class ShopTest : public RewardsFixture {
 protected:
  ModuleUIShopScreen& Shop() {
    Menu().OpenPopupOnly(MainMenuPanelType::ShopScreen, {2, 1});
    auto* s = Menu().GetPanelControl<ModuleUIShopScreen>(MainMenuPanelType::ShopScreen);
    EXPECT_NE(s, nullptr);
    Frames(1);
    return *s;
  }
  static void SetGems(int n) {
    // Takes far more gems than a test holds, which empties the balance, and then adds the exact
    // number wanted. Resource id 1 is gems.
    Store().SubResource(TypeResources::Resources, 1, 1 << 20, false);
    Store().AddResource(TypeResources::Resources, 1, n, false);
  }
};

TEST_F(ShopTest, AGoldPackCostsItsGemsAndPaysValueAndBonus) {
  ModuleUIShopScreen& shop = Shop();
  ASSERT_EQ(shop.itemShopList.size(), RewardTables::Get().GoldOffers().size());
  EleItemShop& offer = *shop.itemShopList[0];
  // Round numbers replace the shipped ones so the sums don't depend on the table: 25 gems less 10
  // leaves 15, and 1000 plus a bonus of 200 pays 1200.
  offer.itemShopData.value = 1000;
  offer.itemShopData.bonus = 200;
  offer.itemShopData.price = 10;
  SetGems(25);
  const int gold = Store().GetResourceGold();
  EXPECT_TRUE(offer.Buy());
  EXPECT_EQ(Store().GetResourceGem(), 15);
  EXPECT_EQ(Store().GetResourceGold(), gold + 1200);
  SetGems(9);
  // Clears the popups and lets them finish closing, so the notification found at the end comes
  // from the refused purchase with 9 gems.
  PopupManager::Instance()->CloseAllPopups();
  Seconds(1);
  EXPECT_FALSE(offer.Buy());
  EXPECT_EQ(Store().GetResourceGem(), 9);
  EXPECT_EQ(Store().GetResourceGold(), gold + 1200);
  EXPECT_TRUE(NotificationOpen());
}

TEST_F(ShopTest, FreeGoldIsTwiceTheStageGoldPlusTwenty) {
  // Twice 40 plus 20 is 100; in the same way, 1 gold gives 22.
  EXPECT_EQ(FreeGoldVideo::AmountForStageGold(40), 100);
  // The fixture's first stage pays 1 gold in Normal.
  EXPECT_EQ(FreeGoldVideo::Amount(), 22);
}

TEST_F(ShopTest, TheFreeGoldWaitOfTenSecondsSurvivesARestart) {
  Manager().isTest = true;  // the video pays at once
  ModuleUIShopScreen& shop = Shop();
  EXPECT_TRUE(shop.videoBtn->activeSelf());
  const int gold = Store().GetResourceGold();
  shop.OnClickGetFreeCoin();
  EXPECT_EQ(Store().GetResourceGold(), gold + FreeGoldVideo::Amount());
  EXPECT_FALSE(shop.videoBtn->activeSelf());
  EXPECT_TRUE(shop.countDownBtn->activeSelf());
  // The default passed here is the opposite of the value expected, so a key that was never written
  // fails the check. The later read does the same with 0.
  EXPECT_EQ(PlayerPrefs::GetInt("CanSeeVideo", 1), 0);
  shop.OnClickGetFreeCoin();  // waiting: no second payment
  EXPECT_EQ(Store().GetResourceGold(), gold + FreeGoldVideo::Amount());
  Clock::Advance(4);
  Relaunch();
  Manager().StartUp();
  // Four of the ten seconds passed before the restart, so six must be left when the stored time is
  // read again.
  EXPECT_EQ(FreeGoldVideo::RemainingSeconds(), 6);
  ModuleUIShopScreen& again = Shop();
  EXPECT_FALSE(again.videoBtn->activeSelf());
  Clock::Advance(6);
  // The clock has already reached the end of the wait; these frames give the open screen time to
  // notice it and swap the buttons.
  Seconds(1.1);
  EXPECT_TRUE(again.videoBtn->activeSelf());
  EXPECT_EQ(PlayerPrefs::GetInt("CanSeeVideo", 0), 1);
  EXPECT_EQ(PlayerPrefs::GetString("TimeWaitingToSeeVideo"), "");
}

TEST_F(ShopTest, AClockSetBackNeverMakesTheWaitLonger) {
  FreeGoldVideo::StartWait();
  // An hour back would leave 3610 seconds if the stored time were simply compared with the clock.
  // The wait is capped at its normal length instead.
  Clock::Advance(-3600);
  EXPECT_LE(FreeGoldVideo::RemainingSeconds(), FreeGoldVideo::kWaitSeconds);
  // Stored text that can't be parsed counts as no wait, so the video is not locked for good.
  PlayerPrefs::SetString(FreeGoldVideo::kTimeWaitingKey, "{not json");
  EXPECT_EQ(FreeGoldVideo::RemainingSeconds(), 0);
}

TEST_F(ShopTest, AWatchedVideoPaysTheFreeGoldOnce) {
  ModuleUIShopScreen& shop = Shop();
  const int gold = Store().GetResourceGold();
  AdsManager::RewardedAdCompleted().Invoke("house", "shop");
  // The first video started the wait, so a second one arriving within it pays nothing.
  AdsManager::RewardedAdCompleted().Invoke("house", "shop");
  EXPECT_EQ(Store().GetResourceGold(), gold + FreeGoldVideo::Amount());
  EXPECT_FALSE(shop.videoBtn->activeSelf());
}

}  // namespace
