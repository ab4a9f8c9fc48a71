// The battle's continue video through the services: the house-ad card, then the revive.
#include "BattleOffers.hpp"
#include "HouseAdCardView.hpp"
#include "ServicesSetup.hpp"
#include "battle/BattleFixture.hpp"
#include "battle/Hero.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "services/AdsManager.hpp"
#include "services/Analytics.hpp"
#include "services/HouseAdCard.hpp"
#include "services/ServicePopups.hpp"

namespace {

// Connects a battle to the real ad, popup and analytics services, with toasts collected in a list.
// Provider, listeners, hooks and recording are static, and the toast hook captures the fixture, so
// TearDown has to clear them before the fixture goes away.
class BattleVideoTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    app::WireBattleToServices();
    ServicePopups::toastHook = [this](const std::string& t, float) { toasts.push_back(t); };
    Analytics::SetRecording(true);
    Analytics::ClearRecorded();  // from this test on: an earlier one may have left some
  }
  void TearDown() override {
    AdsManager::SetProvider(nullptr);
    AdsManager::RewardedAdCompleted().RemoveAllListeners();
    ServicePopups::toastHook = nullptr;
    ServicePopups::yesNoHook = nullptr;
    Analytics::SetRecording(false);
    Analytics::ClearRecorded();
    BattleFixture::TearDown();
  }
  std::vector<std::string> toasts;
};

TEST_F(BattleVideoTest, WatchingTheContinueVideoToTheEndRevivesTheHero) {
  AdsManager::SetProvider(
      std::make_unique<HouseAdProvider>(true, true, false, app::ShowHouseAdCard));
  GameManager* gm = StartBattle({0});
  ASSERT_TRUE(WaitForRound());
  Hero* h = hero();
  // Far more damage than the hero can take. The continue offer follows after a delay, which the
  // 3.2 seconds cover.
  h->hit(100000, BodyParts::Body, nullptr);
  Run(3.2f);
  ASSERT_EQ(continueOffers, 1);
  gm->OnClickWatchVideoToContinueGame();  // what the continue offer's Yes does
  Run(0.1f);
  ASSERT_NE(engine::FindObjectOfType<HouseAdCard>(), nullptr);
  EXPECT_EQ(engine::Time::timeScale, 0.f);
  EXPECT_TRUE(h->is_die);
  // Together with the 0.1 seconds above this passes the card's 5 seconds. The hero is alive as
  // soon as the card has gone, but the round needs about 2 seconds more before it counts as
  // started again.
  Run(5.1f);  // real time passes under the card; the battle stands still
  EXPECT_EQ(engine::FindObjectOfType<HouseAdCard>(), nullptr);
  EXPECT_EQ(engine::Time::timeScale, 1.f);
  EXPECT_FALSE(h->is_die);
  Run(2.1f);
  EXPECT_TRUE(GameManager::is_gameStart);
  EXPECT_TRUE(results.empty());
}

// Test mode completes the video inside the show call. The battle hears of that completion too, but
// it did not ask for the video, so the hero must stay dead.
TEST_F(BattleVideoTest, AVideoWatchedForAnotherScreenDoesNotReviveTheHero) {
  AdsManager::SetProvider(
      std::make_unique<HouseAdProvider>(true, true, true, app::ShowHouseAdCard));
  StartBattle({0});
  ASSERT_TRUE(WaitForRound());
  Hero* h = hero();
  h->hit(100000, BodyParts::Body, nullptr);
  Run(3.2f);
  AdsManager::ShowRewardedAd();  // the shop's free-coin video, say
  Run(0.5f);
  EXPECT_TRUE(h->is_die);
}

// The arrows ran out with the videos as `videos` says; the arrow offer was asked once.
class ArrowVideoTest : public BattleVideoTest {
 protected:
  // The answers are kept rather than called, so that a test can choose one later.
  struct Question {
    std::function<void()> yes, no;
  };
  // Brings the battle to the arrow offer and records the question. The hook has to be in place
  // before OfferArrowVideo asks, and the provider decides whether a Yes will find a video.
  void OutOfArrows(bool videos) {
    ServicePopups::yesNoHook = [this](const std::string& text, std::function<void()> yes,
                                      std::function<void()> no) {
      EXPECT_EQ(text, ServicePopups::Text("want_see_video_get_arrow"));
      questions.push_back({std::move(yes), std::move(no)});
    };
    AdsManager::SetProvider(
        std::make_unique<HouseAdProvider>(videos, true, false, app::ShowHouseAdCard));
    GameManager* gm = StartBattle({0});
    ASSERT_TRUE(WaitForRound());
    hero()->UpdateArrowNumber(0);
    // Pressing to aim with no arrows left is what triggers the offer.
    gm->onClickDown({0, 0});
    ASSERT_EQ(arrowOffers, 1);
    app::OfferArrowVideo();  // what the interim arrow screen asks
    ASSERT_EQ(questions.size(), 1u);
  }
  std::vector<Question> questions;
};

TEST_F(ArrowVideoTest, AWatchedVideoPaysFiveArrowsAndTheDuelGoesOn) {
  OutOfArrows(true);
  questions[0].yes();
  // Covers the 5-second card; the arrows are paid when it ends.
  Run(5.2f);
  EXPECT_EQ(hero()->arrowNumber, 5);
  EXPECT_TRUE(GameManager::is_gameStart);
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(toasts.empty());
}

// A Yes without a video must not cost the player the duel. The toast comes at once, and the same
// question returns when its 2 seconds are over, hence the 2.1. Only the No to that second question
// ends the battle in defeat, with the arrows still at 0.
TEST_F(ArrowVideoTest, NoVideoReadyToastsAndAsksAgainAndNoIsADefeat) {
  OutOfArrows(false);
  questions[0].yes();
  EXPECT_EQ(toasts, (std::vector<std::string>{ServicePopups::Text("unavailable_video")}));
  Run(2.1f);
  ASSERT_EQ(questions.size(), 2u) << "the offer stays after the toast";
  questions[1].no();
  Run(0.1f);
  EXPECT_EQ(results, (std::vector<std::string>{"defeat"}));
  EXPECT_EQ(hero()->arrowNumber, 0);
}

// The battle passes its values as text, and the wiring restores their form: "1" is recorded as the
// integer 1, while "Level_3" stays a string.
TEST_F(BattleVideoTest, BattleAnalyticsKeepTheirValueForms) {
  BattleContext::Get().analytics("Booster_Item", "Click_Healing", "1");
  BattleContext::Get().analytics("Win_Game", "Next_Level", "Level_3");
  ASSERT_EQ(Analytics::Recorded().size(), 2u);
  EXPECT_EQ(Analytics::Recorded()[0],
            (AnalyticsEvent{"Booster_Item", "Click_Healing", int64_t{1}, 0}));
  EXPECT_EQ(Analytics::Recorded()[1],
            (AnalyticsEvent{"Win_Game", "Next_Level", std::string("Level_3"), 0}));
}

}  // namespace
