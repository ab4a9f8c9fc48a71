/*
 * Checks how rewarded videos and interstitials run from AdsManager through the house provider to
 * the card on screen. The manager is static: a test sets a provider, subscribes to
 * RewardedAdCompleted, asks for an ad and then runs frames until the card has done its work. While
 * a card is up game time stands still, so the card has to count real time. Just a rewarded video
 * that ran to its end reaches the listeners.
 */
#include <string>
#include <vector>

#include "HouseAdCardView.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "services/HouseAdCard.hpp"
#include "services/PlatformServicesFixture.hpp"

namespace {

class AdsTest : public PlatformServicesFixture {
 protected:
  void SetUp() override {
    PlatformServicesFixture::SetUp();
    // Toasts are collected with their duration instead of being shown.
    ServicePopups::toastHook = [this](const std::string& text, float seconds) {
      toasts.push_back({text, seconds});
    };
  }
  // With testMode on, a rewarded video completes inside the show call; with it off, the card has
  // to run its time first.
  void UseHouseAds(bool videos, bool testMode) {
    AdsManager::SetProvider(
        std::make_unique<HouseAdProvider>(videos, true, testMode, app::ShowHouseAdCard));
  }
  HouseAdCard* Card() { return engine::FindObjectOfType<HouseAdCard>(); }
  // Real seconds of frames, in 1/60 s steps.
  void Seconds(float s) { Frames(static_cast<int>(s * 60)); }

  std::vector<std::pair<std::string, float>> toasts;
};

TEST_F(AdsTest, NoVideoReadyShowsTheUnavailableToastForTwoSeconds) {
  // The case without a provider has to come first, since the loop never takes one away again. Both
  // cases must look the same to the player.
  for (bool providerSet : {false, true}) {
    SCOPED_TRACE(providerSet);
    toasts.clear();
    if (providerSet) UseHouseAds(false, false);  // the setting that turns videos off
    EXPECT_FALSE(AdsManager::IsRewardedAdReady());
    AdsManager::CheckAndShowRewardAd();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].first, ServicePopups::Text("unavailable_video"));
    EXPECT_FLOAT_EQ(toasts[0].second, 2.f);
    EXPECT_EQ(Card(), nullptr);
  }
}

TEST_F(AdsTest, EverySubscribedScreenHearsEveryCompletion) {
  UseHouseAds(true, true);  // test mode: pays at once
  std::vector<std::string> heard;
  auto& completed = AdsManager::RewardedAdCompleted();
  // Listeners are called in the order they subscribed, and the first argument they get is the name
  // of the network, here "house".
  completed.AddListener([&](const std::string&, const std::string&) { heard.push_back("result"); });
  int shop = completed.AddListener(
      [&](const std::string&, const std::string&) { heard.push_back("shop"); });
  completed.AddListener(
      [&](const std::string& network, const std::string&) { heard.push_back("wheel:" + network); });
  AdsManager::CheckAndShowRewardAd();
  EXPECT_EQ(heard, (std::vector<std::string>{"result", "shop", "wheel:house"}));
  // AddListener returned the id used here. Removing one listener must leave the others and their
  // order alone.
  completed.RemoveListener(shop);  // the shop was closed
  heard.clear();
  AdsManager::ShowRewardedAd();
  EXPECT_EQ(heard, (std::vector<std::string>{"result", "wheel:house"}));
  EXPECT_TRUE(toasts.empty());
}

TEST_F(AdsTest, RewardedCardPausesGameTimeAndPaysAfterFiveSeconds) {
  UseHouseAds(true, false);
  int paid = 0;
  AdsManager::RewardedAdCompleted().AddListener(
      [&](const std::string&, const std::string&) { ++paid; });
  AdsManager::CheckAndShowRewardAd();
  Frames(1);
  ASSERT_NE(Card(), nullptr);
  EXPECT_EQ(engine::Time::timeScale, 0.f);
  EXPECT_FALSE(AdsManager::IsRewardedAdReady()) << "one ad at a time";
  // Game time is noted under the card and compared after 4.8 seconds of frames, when the 5 seconds
  // are not yet over. The next 0.4 seconds bring the total to about 5.2, so the card pays once,
  // goes away and lets time run again.
  double gameTime = engine::Time::time;
  Seconds(4.8f);
  EXPECT_EQ(paid, 0);
  EXPECT_NE(Card(), nullptr);
  EXPECT_DOUBLE_EQ(engine::Time::time, gameTime) << "game time stands still under the card";
  Seconds(0.4f);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(Card(), nullptr);
  EXPECT_EQ(engine::Time::timeScale, 1.f);
  EXPECT_TRUE(AdsManager::IsRewardedAdReady());
}

TEST_F(AdsTest, InterstitialOffersItsCloseButtonAfterThreeSecondsAndPaysNothing) {
  UseHouseAds(true, false);
  int paid = 0;
  AdsManager::RewardedAdCompleted().AddListener(
      [&](const std::string&, const std::string&) { ++paid; });
  ASSERT_TRUE(AdsManager::IsInterstitialAdReady());
  AdsManager::ShowInterstitialAd();
  Frames(1);
  HouseAdCard* card = Card();
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(card->closeButton);
  EXPECT_FALSE(card->closeButton->activeSelf());
  // Close has no effect until the button is offered, so the card must still be there a frame
  // later.
  card->Close();  // not yet
  Frames(1);
  ASSERT_NE(Card(), nullptr);
  // Just past the 3 seconds. Unlike the rewarded card, this one does not leave by itself.
  Seconds(3.1f);
  ASSERT_NE(Card(), nullptr) << "an interstitial waits for its close button";
  EXPECT_TRUE(Card()->closeButton->activeSelf());
  Card()->Close();
  Frames(1);
  EXPECT_EQ(Card(), nullptr);
  EXPECT_EQ(engine::Time::timeScale, 1.f);
  EXPECT_FALSE(AdsManager::showing());
  EXPECT_EQ(paid, 0);
}

// The gap between interstitials is measured with the provider's own now, which reads a local
// variable here. Frames move the card along but not that clock, so both can be stepped apart. The
// provider is built by hand because now must be set before the manager takes it over.
TEST_F(AdsTest, InterstitialsWaitAWhileAfterTheLastAd) {
  double clock = 1000;
  auto provider = std::make_unique<HouseAdProvider>(true, true, false, app::ShowHouseAdCard);
  provider->now = [&] { return clock; };
  AdsManager::SetProvider(std::move(provider));
  ASSERT_TRUE(AdsManager::IsInterstitialAdReady());
  AdsManager::ShowInterstitialAd();
  Seconds(3.2f);
  Card()->Close();
  Frames(1);
  clock += 60;
  EXPECT_FALSE(AdsManager::IsInterstitialAdReady()) << "one a minute after the last is too soon";
  EXPECT_TRUE(AdsManager::IsRewardedAdReady()) << "videos the player asks for are never held back";
  // The last ad now lies 60 seconds plus the whole gap back, so the wait is over for whatever
  // length the constant has.
  clock += HouseAdProvider::kInterstitialGapSeconds;
  EXPECT_TRUE(AdsManager::IsInterstitialAdReady());
  AdsManager::ShowRewardedAd();  // a watched video counts as the last ad too
  // Long enough for the 5-second card to finish, while the provider's clock has not moved: the
  // refusal comes from the gap, not from a card still showing.
  Seconds(5.2f);
  EXPECT_FALSE(AdsManager::IsInterstitialAdReady());
}

TEST_F(AdsTest, CardTakenAwayByASceneChangeUnfreezesTheGame) {
  UseHouseAds(true, false);
  int paid = 0;
  AdsManager::RewardedAdCompleted().AddListener(
      [&](const std::string&, const std::string&) { ++paid; });
  AdsManager::ShowRewardedAd();
  Frames(1);
  ASSERT_EQ(engine::Time::timeScale, 0.f);
  // Destroys the card in mid-run. Its removal has to restore the time scale and free the manager
  // for the next ad, but must not count as a watched video.
  engine::Runtime::Get().Clear();
  EXPECT_EQ(engine::Time::timeScale, 1.f);
  EXPECT_FALSE(AdsManager::showing());
  EXPECT_EQ(paid, 0);
}

}  // namespace
