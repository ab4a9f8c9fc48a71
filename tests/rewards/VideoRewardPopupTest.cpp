/*
 * Checks the popup that pays a gift for each watched video, up to three a day. The ad provider
 * used here finishes a rewarded video inside the show call, so a press of the button runs through
 * AdsManager and back to the popup's payout before it returns. Completions are also invoked by
 * hand, to show that the popup pays only for its own videos.
 */
#include <gtest/gtest.h>

#include "RewardsFixture.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "engine/ui/Button.hpp"
#include "rewards/VideoRewardPopup.hpp"
#include "services/AdsManager.hpp"

namespace {

class FinishedVideo final : public IAdsProvider {
 public:
  bool IsRewardedReady() override { return true; }
  // Reports a fully watched video at once, so the tests need no frames between press and payout.
  void ShowRewarded(std::function<void(bool)> done) override { done(true); }
  bool IsInterstitialReady() override { return false; }
  void ShowInterstitial(std::function<void()> done) override { done(); }
};

class VideoRewardPopupTest : public RewardsFixture {
 protected:
  void SetUp() override {
    RewardsFixture::SetUp();
    AdsManager::SetProvider(std::make_unique<FinishedVideo>());
  }
  void TearDown() override {
    // The provider is held statically by AdsManager and would otherwise stay set for the next
    // test.
    AdsManager::SetProvider(nullptr);
    RewardsFixture::TearDown();
  }
  VideoRewardPopup& Open() {
    Menu().OpenPopupOnly(MainMenuPanelType::WatchVideoPopup);
    auto* v = Menu().GetPanelControl<VideoRewardPopup>(MainMenuPanelType::WatchVideoPopup);
    EXPECT_NE(v, nullptr);
    Frames(1);
    return *v;
  }
};

TEST_F(VideoRewardPopupTest, ThreeVideosADayPayTheirGiftsAndTheNextDayStartsAgain) {
  VideoRewardPopup& v = Open();
  EXPECT_EQ(v.index, 0);
  const int64_t gold = Store().GetResourceGold();
  // The three gifts bring 200 gold together, and the index moves from 0 to 3, which is past the
  // last gift.
  for (int i = 0; i < 3; ++i) v.btn_watchVideo();
  EXPECT_EQ(Store().GetResourceGold(), gold + 200);
  EXPECT_EQ(v.index, 3);
  EXPECT_FALSE(v.btnClaim->gameObject()->activeSelf());
  v.btn_watchVideo();  // the day's gifts are done
  // The second argument says which screen the video was for.
  AdsManager::RewardedAdCompleted().Invoke("house", "another screen");
  EXPECT_EQ(Store().GetResourceGold(), gold + 200);
  Seconds(0.6);
  EXPECT_TRUE(NotificationOpen());
  // Within the day the place is kept; a new day starts with gift 0.
  EXPECT_EQ(VideoRewardPopup::TodayIndex(), 3);
  Days(1);
  EXPECT_EQ(VideoRewardPopup::TodayIndex(), 0);
}

TEST_F(VideoRewardPopupTest, AVideoForAnotherScreenPaysNothingHere) {
  VideoRewardPopup& v = Open();
  const int64_t gold = Store().GetResourceGold();
  AdsManager::RewardedAdCompleted().Invoke("house", "shop");
  EXPECT_EQ(Store().GetResourceGold(), gold);
  EXPECT_EQ(v.index, 0);
}

}  // namespace
