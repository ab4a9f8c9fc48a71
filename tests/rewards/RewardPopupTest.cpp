/*
 * Runs the reward popup's moving marker to a stop and checks how much gold each way out of the
 * popup pays. The top slot pays as soon as the marker stops; a lower slot waits for a refusal, a
 * watched video or the closing of the popup. Whichever comes first settles the prize, and later
 * buttons or video events must add nothing. Payments are measured as the change in the store's
 * gold.
 */
#include <gtest/gtest.h>

#include "RewardsFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "rewards/RewardPopup.hpp"
#include "services/AdsManager.hpp"

namespace {

// A video that is always there and always watched to the end.
class WatchedVideo final : public IAdsProvider {
 public:
  bool IsRewardedReady() override { return true; }
  // Answers within the call, so btn_watchVideo has its result before it returns and no frames are
  // needed.
  void ShowRewarded(std::function<void(bool)> done) override { done(true); }
  bool IsInterstitialReady() override { return false; }
  void ShowInterstitial(std::function<void()> done) override { done(); }
};

class RewardPopupTest : public RewardsFixture {
 protected:
  void TearDown() override {
    // The provider is shared by the whole program, so it is removed here before it can reach the
    // next test.
    AdsManager::SetProvider(nullptr);
    RewardsFixture::TearDown();
  }
  RewardPopup& Roulette() {
    engine::GameObject* go = engine::GameObject::Create("Roulette");
    // Kept inactive while it is put together, so that upgradeReward is set before the popup goes
    // active and the marker starts.
    go->SetActive(false);
    offer = engine::GameObject::Create("Offer");
    auto* r = go->AddComponent<RewardPopup>();
    r->upgradeReward = offer;
    go->SetActive(true);
    return *r;
  }
  // Runs the marker until it stops on `slot`.
  void StopOn(RewardPopup& r, int slot) {
    // Places the marker in the middle of the slot with almost no speed left. Slowing by 5 a second
    // takes about 0.08 in one frame, far more than 0.001, so it stops there at once.
    r.count = static_cast<float>(slot) + 0.5f;
    r.speed = 0.001f;
    Frames(1);
    ASSERT_FALSE(r.isRun);
    ASSERT_EQ(r.slot(), slot);
  }
  engine::GameObject* offer = nullptr;
};

TEST_F(RewardPopupTest, TheMarkerSlowsDownAndStopsOnASlot) {
  RewardPopup& r = Roulette();
  EXPECT_TRUE(r.isRun);
  EXPECT_GE(r.speed, 12.f);
  EXPECT_LE(r.speed, 22.f);
  Frames(60 * 5);  // at 5 a second, 22 is gone in under 4.5 s
  EXPECT_FALSE(r.isRun);
  EXPECT_GE(r.slot(), 0);
  EXPECT_LT(r.slot(), 4);
}

TEST_F(RewardPopupTest, TheTopSlotPaysAtOnceAndOffersNoUpgrade) {
  RewardPopup& r = Roulette();
  const int64_t gold = Store().GetResourceGold();
  StopOn(r, 3);
  EXPECT_EQ(Store().GetResourceGold(), gold + 125);
  EXPECT_FALSE(offer->activeSelf());
  r.btn_no();
  r.btn_onClose();
  EXPECT_EQ(Store().GetResourceGold(), gold + 125);
}

TEST_F(RewardPopupTest, ALowerSlotPaysOnceEitherAsShownOrRaisedByAVideo) {
  struct Case {
    bool video;
    int paid;
  };
  // Slot 1 is worth 50 as shown, and a video raises it to 125, the same as the top slot.
  for (Case c : {Case{false, 50}, Case{true, 125}}) {
    SCOPED_TRACE(c.video);
    RewardPopup& r = Roulette();
    const int64_t gold = Store().GetResourceGold();
    StopOn(r, 1);
    EXPECT_TRUE(offer->activeSelf());
    EXPECT_EQ(Store().GetResourceGold(), gold);
    if (c.video) {
      AdsManager::SetProvider(std::make_unique<WatchedVideo>());
      r.btn_watchVideo();
    } else {
      r.btn_no();
    }
    // A video finished on another screen, after this prize was settled, must not pay it again.
    AdsManager::RewardedAdCompleted().Invoke("house", "other screen");
    r.btn_no();
    r.btn_onClose();
    EXPECT_EQ(Store().GetResourceGold(), gold + c.paid);
    EXPECT_EQ(r.paid(), c.paid);
  }
}

TEST_F(RewardPopupTest, ClosingWithoutChoosingStillPaysThePrizeShown) {
  RewardPopup& r = Roulette();
  const int64_t gold = Store().GetResourceGold();
  StopOn(r, 2);
  r.btn_onClose();
  EXPECT_EQ(Store().GetResourceGold(), gold + 75);
  EXPECT_FALSE(r.gameObject()->activeSelf());
}

}  // namespace
