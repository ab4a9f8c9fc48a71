/*
 * Opens the gift, wheel and shop screens through the real menu, by its buttons and tab, and checks
 * that an action on each reaches the store or the badge. The setup loads the reward tables,
 * registers the screens and starts the rewards before the scene is loaded again, since the menu
 * takes its badge state at its start. Each test then presses its way to a panel and fetches it
 * through Current, which gives it only when it is open.
 */
#include <gtest/gtest.h>

#include "../progression/UpgradeScreenFixture.hpp"
#include "RewardScreens.hpp"
#include "foundation/Clock.hpp"
#include "gamedata/GameDataLoader.hpp"
#include "rewards/EleItemShop.hpp"
#include "rewards/ModuleUIDailyGift.hpp"
#include "rewards/ModuleUIShopScreen.hpp"
#include "rewards/ModuleUISpin.hpp"
#include "rewards/NotificationManager.hpp"
#include "rewards/RewardTables.hpp"

namespace {

// The reward screens reached the way a player reaches them: the menu's buttons and tab.
class RewardsMenuTest : public UpgradeScreenFixture {
 protected:
  void SetUp() override {
    // Frozen before the base setup, so that everything started there already sees this date.
    Clock::Freeze(*Clock::ParseLocal("2027-01-05T10:00:00"));
    UpgradeScreenFixture::SetUp();
    ASSERT_TRUE(RewardTables::Get().LoadAll(GameDataLoader::FindDataRoot()).ok());
    app::RegisterRewardScreens();
    app::StartRewards();
    // The menu reads the gift badge when it starts: start it again with the gift known.
    engine::SceneManager::LoadScene("UpgradeScreens");
    Frame(60);
  }
  void TearDown() override {
    Clock::Reset();
    UpgradeScreenFixture::TearDown();
  }
  // The home group's round button under the holder named `key`.
  void PressHome(const char* key) {
    // Finds the button below the holder and gives the screen 40 frames to open. A failed ASSERT
    // leaves only this helper, so the caller still checks for its panel.
    engine::GameObject* holder = engine::GameObject::Find(key);
    ASSERT_NE(holder, nullptr) << key;
    engine::Button* b = holder->GetComponentInChildren<engine::Button>();
    ASSERT_NE(b, nullptr);
    Press(b);
    Frame(40);
  }
  template <class T>
  T* Current(MainMenuPanelType type) {
    // Gives null without a panel layer, for a panel of another type and for one that is closed. A
    // non-null result therefore proves that the press opened the screen.
    PanelUGUIControl* c = PanelUGUIControl::Current();
    T* panel = c ? dynamic_cast<T*>(c->GetControllerUI(type)) : nullptr;
    return panel && panel->IsOpened() ? panel : nullptr;
  }
};

TEST_F(RewardsMenuTest, TheGiftButtonOpensTheGiftWhoseBadgeGoesWithTheLastClaim) {
  MainMenuCanvas* menu = MainMenuCanvas::Instance;
  ASSERT_TRUE(menu && menu->notiDailyGift);
  EXPECT_TRUE(menu->notiDailyGift->activeSelf());
  PressHome("daily_gift");
  auto* gift = Current<ModuleUIDailyGift>(MainMenuPanelType::DailyGiftScreen);
  ASSERT_NE(gift, nullptr);
  const int64_t gold = Store().GetResourceGold();
  Press(gift->dailyGiftList[0].button.get());
  EXPECT_EQ(Store().GetResourceGold(), gold + 300);
  EXPECT_EQ(NotificationManager::GetStatus(0), DailyRewardStatusType::RECEIVED);
  // The first day is the only gift open on this date, so claiming it leaves nothing to get and the
  // badge goes without reopening the menu.
  EXPECT_FALSE(menu->notiDailyGift->activeSelf());
}

TEST_F(RewardsMenuTest, ADayThatOpensWhileTheGameRunsShowsTheBadge) {
  MainMenuCanvas* menu = MainMenuCanvas::Instance;
  ASSERT_TRUE(menu && menu->notiDailyGift);
  // Puts by hand the state left by a claim: day 0 received, nothing to get and the badge hidden.
  // Only the periodic check can then bring the badge back.
  NotificationManager::SetStatus(0, DailyRewardStatusType::RECEIVED);
  NotificationManager::Instance()->canReceiveDailyGift = false;
  menu->notiDailyGift->SetActive(false);
  Clock::Advance(24 * 3600);
  // Runs a few frames beyond one full interval of the check, counted at 60 frames a second.
  // Advancing the clock alone does not open the next day.
  Frame(static_cast<int>(NotificationManager::kCheckEverySeconds * 60) + 5);
  EXPECT_EQ(NotificationManager::GetStatus(1), DailyRewardStatusType::CAN_GET);
  EXPECT_TRUE(menu->notiDailyGift->activeSelf());
}

TEST_F(RewardsMenuTest, TheSpinButtonOpensTheWheelAndATicketTurnsIt) {
  PressHome("lucky_spin");
  auto* wheel = Current<ModuleUISpin>(MainMenuPanelType::SpinScreen);
  ASSERT_NE(wheel, nullptr);
  const long long tickets = Store().GetResourceSpinTicket();
  ASSERT_GE(tickets, 1);
  wheel->OnClickSpin();
  EXPECT_TRUE(wheel->isSpinning);
  // About 4.3 seconds, enough for the turn to end; the highlight must then be on the sector drawn
  // at its start.
  Frame(260);
  EXPECT_FALSE(wheel->isSpinning);
  EXPECT_EQ(wheel->highlighted, wheel->lastDrawn());
}

TEST_F(RewardsMenuTest, TheShopTabShowsTheGoldPacks) {
  PressTab(MainGroupAnimControl::kShopTab);
  auto* shop = Current<ModuleUIShopScreen>(MainMenuPanelType::ShopScreen);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->itemShopList.size(), RewardTables::Get().GoldOffers().size());
  // With 100 gems the first pack takes 10 and pays 1000 gold.
  SetGems(100);
  const int64_t gold = Store().GetResourceGold();
  Press(shop->itemShopList[0]->clickBtn.get());
  EXPECT_EQ(Store().GetResourceGem(), 90);
  EXPECT_EQ(Store().GetResourceGold(), gold + 1000);
}

}  // namespace
