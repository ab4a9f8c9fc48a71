// Leaving and replaying battles over and over must leave the pools and the scene as they
// were: arrows stuck in a character or an obstacle go back to the pool with it.
#include <algorithm>

#include "BattleFixture.hpp"
#include "battle/Arrow.hpp"
#include "battle/AutoPlayer.hpp"
#include "battle/BattleScreens.hpp"
#include "battle/Enemy.hpp"
#include "battle/Hero.hpp"
#include "battle/ObjectPooling.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputArea.hpp"
#include "engine/input/InputSystem.hpp"

using namespace engine;

namespace {

class PoolingAcrossStagesTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    Input::Reset();
    app.AddSubsystem(&input);
  }
  void TearDown() override {
    BattleFixture::TearDown();
    Input::Reset();
  }
  void AddTouchArea(GameManager* gm) {
    auto* area = GameObject::Create("TouchArea")->AddComponent<InputArea>();
    area->onPointerDown = [gm](const PointerEvent& e) { gm->onClickDown(e.position); };
    area->onDrag = [gm](const PointerEvent& e) { gm->onClickDrag(e.position); };
    area->onPointerUp = [gm](const PointerEvent& e) { gm->onClickUp(e.position); };
  }
  static size_t StuckIn(Transform* holder) {
    size_t n = 0;
    for (auto& r : ObjectPooling::Instance()->arrow_play)
      if (Arrow* a = r.get(); a && a->stuck && a->transform()->IsChildOf(holder)) ++n;
    return n;
  }
  static size_t Arrows() {
    ObjectPooling* p = ObjectPooling::Instance();
    return p->arrow_idle.size() + p->arrow_play.size();
  }
  void Unbeatable() {
    hero()->maxHP = 1000000;
    hero()->currentHP = static_cast<float>(hero()->maxHP);
  }
  InputSystem input;
};

// The player leaves for a new try while an enemy arrow still sticks in the hero: the hero
// comes back clean and the pool does not lose or gain arrows.
TEST_F(PoolingAcrossStagesTest, ArrowStuckInTheHeroGoesBackToThePoolWhenTheHeroLeaves) {
  GameManager* gm = StartBattle({0, 0});
  ASSERT_TRUE(WaitForRound());
  std::vector<size_t> arrows, objects;
  for (int cycle = 0; cycle < 4; ++cycle) {
    SCOPED_TRACE(cycle);
    Unbeatable();
    Transform* body = hero()->transform();
    ASSERT_TRUE(RunUntil([&] { return StuckIn(body) > 0; }, 120)) << "the enemy never hit";
    gm->ProcessReplayGame();
    ASSERT_TRUE(WaitForRound());
    EXPECT_EQ(StuckIn(hero()->transform()), 0u);
    arrows.push_back(Arrows());
    objects.push_back(Runtime::Get().objectCount());
  }
  for (size_t i = 1; i < arrows.size(); ++i) {
    EXPECT_EQ(arrows[i], arrows[0]) << "cycle " << i;
    EXPECT_EQ(objects[i], objects[0]) << "cycle " << i;
  }
}

// A stage lost, replayed and won by the bot, twice: after each win the scene holds as many
// objects and the pool as many arrows as after the first, none of them left in play.
TEST_F(PoolingAcrossStagesTest, LosingReplayingAndWinningLeavesObjectsAndArrowsAsBefore) {
  GameManager* gm = StartBattle({0, 0});
  AddTouchArea(gm);
  BattleScreens::openContinue = [gm] { gm->ShowDefeatPopup(); };
  std::vector<size_t> arrows, objects, inPlay;
  for (int cycle = 0; cycle < 2; ++cycle) {
    SCOPED_TRACE(cycle);
    results.clear();
    ASSERT_TRUE(WaitForRound());
    hero()->currentHP = 1;  // the enemy's first hit ends it
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }, 60));
    EXPECT_EQ(results.back(), "defeat");
    results.clear();
    gm->ProcessReplayGame();
    GameObject* bot = GameObject::Create("Bot");
    bot->AddComponent<AutoPlayer>();
    ASSERT_TRUE(WaitForRound());
    Unbeatable();
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }, 120));
    EXPECT_EQ(results.back(), "victory");
    Destroy(bot);
    Run(6);  // the last body goes and the last arrows fade
    arrows.push_back(Arrows());
    inPlay.push_back(ObjectPooling::Instance()->arrow_play.size());
    objects.push_back(Runtime::Get().objectCount());
    gm->ProcessNextLevel();
  }
  EXPECT_EQ(arrows[1], arrows[0]);
  EXPECT_EQ(objects[1], objects[0]);
  EXPECT_EQ(inPlay[1], inPlay[0]);
}

// The pools are filled before the first battle: a whole stage, won by the bot, takes every
// arrow and platform from them and builds none mid-round.
TEST_F(PoolingAcrossStagesTest, AStageTakesItsArrowsAndPlatformsFromWhatWasMadeAhead) {
  GameManager* gm = StartBattle({0, 0, 0});
  AddTouchArea(gm);
  gm->platformsAhead = 16;
  gm->ProcessReplayGame();  // the chain is laid again, with the platforms made ahead
  ObjectPooling* pool = ObjectPooling::Instance();
  auto platforms = [&] { return pool->idleCount(gm->platformPrefab) + gm->listPlatform.size(); };
  GameObject* bot = GameObject::Create("Bot");
  bot->AddComponent<AutoPlayer>();
  ASSERT_TRUE(WaitForRound());
  EXPECT_EQ(Arrows(), ObjectPooling::kArrowsAhead);
  EXPECT_EQ(platforms(), 16u);
  Unbeatable();
  const size_t first = gm->listPlatform.size();
  size_t most = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        EXPECT_EQ(Arrows(), ObjectPooling::kArrowsAhead);
        EXPECT_EQ(platforms(), 16u);
        most = std::max(most, gm->listPlatform.size());
        return !results.empty();
      },
      180));
  EXPECT_EQ(results.back(), "victory");
  EXPECT_GT(most, first) << "the chain grew as the hero climbed";
  Destroy(bot);
}

}  // namespace
