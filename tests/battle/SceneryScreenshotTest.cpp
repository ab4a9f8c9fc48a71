// The game scene with its real art: a round with the saw, and the coins of a dead enemy.
// The pictures are saved next to the test program for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "BattleSetup.hpp"
#include "BattleTemplates.hpp"
#include "BattleTemplatesFx.hpp"
#include "app/GameSceneTest.hpp"
#include "GamePlayScene.hpp"
#include "battle/AutoPlayer.hpp"
#include "battle/BattleContext.hpp"
#include "battle/Coin.hpp"
#include "battle/Enemy.hpp"
#include "battle/GameManager.hpp"
#include "battle/Hero.hpp"
#include "battle/ObjectPooling.hpp"
#include "battle/SceneryHooks.hpp"
#include "battle/ShawController.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/anim/TweenSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/render/MediaTestFixture.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "gamedata/GameDataLoader.hpp"
#include "gamedata/GameTables.hpp"
#include "gamedata/MapLevel.hpp"

using namespace engine;

namespace {

// Plays the GamePlay scene itself, with this fixture supplying the stage rounds, the gold counter
// and the countdown hook. A test adds its rounds first, then loads the scene and steps frames
// until Ready, since nothing can be shot at before that.
class SceneryScreenshot : public GameSceneTest {
 protected:
  int width() const override { return 360; }
  int height() const override { return 640; }
  void SetUp() override {
    GameSceneTest::SetUp();
    Random::Seed(3);
    BattleContext::Get().addGold = [this](int g) { gold += g; };
    // An object without a CountDown component is passed over, and then this hook never calls done.
    // The hook is static, so TearDown clears it.
    ObjectPooling::countdownStarted = [](GameObject* cd, float s,
                                         const std::function<void()>& done) {
      if (auto* c = cd->GetComponent<app::CountDown>()) c->Run(s, done);
    };
  }
  void TearDown() override {
    ObjectPooling::countdownStarted = nullptr;
    GameSceneTest::TearDown();
  }
  // The same round is added twice, so the stage still has a round ahead when the first enemy dies.
  void Round(ObstacleType obstacle) {
    DataEnemySpawn_Ele e;
    e.idE = 2;
    e.obstacleType = obstacle;
    DataSpawnEnemy round;
    round.spawnPointid = 1;
    round.dataSpawnPoint.push_back(DataTurnEnemy{{e}});
    stage.listDataSpawnEnemyRound.push_back(round);
    stage.listDataSpawnEnemyRound.push_back(round);
  }
  // Tests the condition before each frame and once more after the last, so a condition that
  // already holds costs no frame and one met by the final frame still counts. A limit of 10
  // seconds means at most 600 frames.
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }
  std::string Shot(const char* name) {
    return (std::filesystem::path(STAIRSHOT_BINARY).parent_path() / name).string();
  }
  // A missing manager or hero counts as not ready, so this can be polled from the moment the scene
  // is loaded.
  bool Ready() {
    GameManager* gm = GameManager::instance;
    Hero* h = gm ? gm->currentHero.get() : nullptr;
    return GameManager::is_gameStart && h && h->canAttack && h->is_idle && gm->currentEnemy;
  }

  int gold = 0;
};

TEST_F(SceneryScreenshot, RoundWithTheSaw) {
  Round(ObstacleType::SHAW);
  ASSERT_TRUE(SceneManager::LoadScene("GamePlay"));
  ASSERT_TRUE(RunUntil([this] { return Ready(); }, 10));
  // The cast gives null when the round has no obstacle or one of another kind, so the assert below
  // also proves that the saw was chosen.
  auto* saw = dynamic_cast<ShawController*>(GameManager::instance->obstaclesBase);
  ASSERT_NE(saw, nullptr);
  GameObject::Create("bot")->AddComponent<AutoPlayer>();
  Frame(80);
  EXPECT_TRUE(saw->holder()->activeInHierarchy());
  EXPECT_TRUE(saw->spr->enabled());
  EXPECT_TRUE(display.SaveScreenshot(Shot("scenery_saw.png")));
}

TEST_F(SceneryScreenshot, CoinsOfADeadEnemyFlyToTheCounter) {
  Round(ObstacleType::NONE);
  ASSERT_TRUE(SceneManager::LoadScene("GamePlay"));
  ASSERT_TRUE(RunUntil([this] { return Ready(); }, 10));
  // Seeding again makes the draws from the kill onwards independent of how many were used up while
  // waiting for the round.
  Random::Seed(11);
  GameManager::instance->currentEnemy->hit(100000, BodyParts::Body, nullptr);
  Frame(24);
  int flying = 0;
  for (auto& r : ObjectPooling::Instance()->listCoin)
    if (r && r->gameObject()->activeSelf()) ++flying;
  EXPECT_GE(flying, 2);
  EXPECT_TRUE(display.SaveScreenshot(Shot("scenery_coins.png")));
  // The second picture waits for a coin with isMove set instead of a fixed time, then runs 12 more
  // frames so that the coin is well on its way.
  bool inFlight = RunUntil(
      [] {
        for (auto& r : ObjectPooling::Instance()->listCoin)
          if (r && r->isMove) return true;
        return false;
      },
      4);
  EXPECT_TRUE(inFlight);
  Frame(12);
  EXPECT_TRUE(display.SaveScreenshot(Shot("scenery_coins_flight.png")));
  auto busy = [] {
    for (auto& r : ObjectPooling::Instance()->listCoin)
      if (r && r->gameObject()->activeSelf()) return true;
    return false;
  };
  // The gold is compared once no coin is active, because an active coin may still pay. The count
  // below relies on landed() keeping its value after a coin is switched off.
  RunUntil([&] { return !busy(); }, 8);
  int landed = 0;
  for (auto& r : ObjectPooling::Instance()->listCoin)
    if (r && r->landed()) ++landed;
  EXPECT_GE(landed, 1);
  EXPECT_EQ(gold, landed) << "each coin that landed paid once, the others nothing";
}

}  // namespace
