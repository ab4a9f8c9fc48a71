// A rewarded video watched for gold in the battle: it pays 100 gold, counts the video in the
// game settings record and then saves it; with no video ready the player is told so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleFixture.hpp"
#include "battle/BattleScreens.hpp"
#include "battle/GameManager.hpp"

namespace {

class VideoGold : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    BattleContext& ctx = BattleContext::Get();
    ctx.addGold = [this](int g) { steps.push_back("gold " + std::to_string(g)); };
    ctx.countWatchedVideo = [this] { steps.push_back("count"); };
    ctx.saveGameData = [this] { steps.push_back("save"); };
    BattleScreens::notice = [this](const std::string& text, std::function<void()>) {
      steps.push_back(text);
    };
  }
  void TearDown() override {
    BattleScreens::notice = nullptr;
    BattleFixture::TearDown();
  }
  std::vector<std::string> steps;
};

TEST_F(VideoGold, AWatchedVideoPaysCountsThenSaves) {
  GameManager* gm = StartBattle({0});
  ASSERT_TRUE(WaitForRound());
  BattleContext& ctx = BattleContext::Get();
  ctx.videoReady = [] { return true; };
  ctx.showVideo = [gm] { gm->RewardedAdCompletedHandler("house", "battle"); };
  gm->onWatchVideoGetCoin();
  EXPECT_EQ(steps,
            (std::vector<std::string>{"gold 100", "count", "save", GameManager::kVideoGoldNotice}));
  steps.clear();
  gm->RewardedAdCompletedHandler("house", "menu");  // a video another screen asked for
  EXPECT_TRUE(steps.empty());
}

TEST_F(VideoGold, NoVideoReadyIsToldAndNothingCounts) {
  GameManager* gm = StartBattle({0});
  ASSERT_TRUE(WaitForRound());
  BattleContext::Get().videoReady = [] { return false; };
  gm->onWatchVideoGetCoin();
  EXPECT_EQ(steps, std::vector<std::string>{GameManager::kVideoNotReady});
}

}  // namespace
