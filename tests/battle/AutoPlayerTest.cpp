/*
 * Tests the bot at two levels: its aim solver is asked directly for a pull at a known target, and
 * then a whole stage is played with the bot's input going through a touch area to GameManager. The
 * input state is global, so it is reset both before and after each test.
 */
#include "BattleFixture.hpp"
#include "battle/AutoPlayer.hpp"
#include "battle/Enemy.hpp"
#include "battle/Hero.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputArea.hpp"
#include "engine/input/InputSystem.hpp"

using namespace engine;

namespace {

class AutoPlayerTest : public BattleFixture {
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
  // The battle's touch area, wired as the game scene wires it.
  void AddTouchArea(GameManager* gm) {
    auto* area = GameObject::Create("TouchArea")->AddComponent<InputArea>();
    area->onPointerDown = [gm](const PointerEvent& e) { gm->onClickDown(e.position); };
    area->onDrag = [gm](const PointerEvent& e) { gm->onClickDrag(e.position); };
    area->onPointerUp = [gm](const PointerEvent& e) { gm->onClickUp(e.position); };
  }
  InputSystem input;
};

TEST_F(AutoPlayerTest, SolverFindsAPullThatReachesTheEnemy) {
  StartBattle({0});
  ASSERT_TRUE(WaitForRound());
  // The bow is drawn first, so the solver works from the hero's drawing pose.
  GameManager::instance->onClickDown({0, 0});
  Vector2 target = enemy()->bodyObject->position();
  AutoPlayer::Aim aim = AutoPlayer::Solve(*hero(), target);
  EXPECT_LT(aim.miss, 0.1f);
  EXPECT_GE(aim.angle, 40);
  EXPECT_LE(aim.angle, 145);
}

TEST_F(AutoPlayerTest, BotWinsAnEasyStageThroughThePointer) {
  GameManager* gm = StartBattle({0, 1, 2});
  AddTouchArea(gm);
  GameObject::Create("Bot")->AddComponent<AutoPlayer>();
  // The limit is 120 seconds of game time, or 7,200 frames; a battle that stalls ends here as a
  // failure.
  ASSERT_TRUE(RunUntil([&] { return !results.empty(); }, 120));
  EXPECT_EQ(results, (std::vector<std::string>{"victory"}));
  EXPECT_GT(hero()->currentHP, 0);
}

}  // namespace
