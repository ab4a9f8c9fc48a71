// What a stage's battle frames would otherwise make on the spot is made before them: after
// the first stage, the bot's next stages build no figure and rasterise no picture while
// they fight.
#include <gtest/gtest.h>

#include "AutoplayBattleFixture.hpp"
#include "BattleSession.hpp"
#include "BattleSetup.hpp"
#include "battle/BattleScreens.hpp"
#include "battle/EnemyFigurePool.hpp"
#include "battle/GameManager.hpp"
#include "battle/ObjectPooling.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/anim/TweenSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/render/SpriteCache.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "foundation/RandNumber.hpp"
#include "foundation/SingletonQuitFlags.hpp"

namespace {

// Counts how many pictures, figures and pooled objects come into being during battle frames, and
// expects none once the first stage is over. SetUp puts a counting wrapper around the result
// callback, so the test can tell from results when a stage has ended. The counters it reads are
// running totals, so each frame is judged by the difference between a reading before it and one
// after it.
class StagesAhead : public testing_app::AutoplayBattleFixture {
 protected:
  void SetUp() override {
    AutoplayBattleFixture::SetUp();
    if (HasFatalFailure()) return;
    report = BattleScreens::openResult;
    BattleScreens::openResult = [this](bool victory) {
      ++results;
      if (report) report(victory);
    };
  }
  void TearDown() override {
    BattleScreens::openResult = report;
    AutoplayBattleFixture::TearDown();
  }

  std::function<void(bool)> report;
  int results = 0;
};

TEST_F(StagesAhead, AfterTheFirstStageBattleFramesBuildAndRasteriseNothing) {
  for (int i = 0; i < 60 * 300 && results < 1; ++i) Frame();
  ASSERT_EQ(results, 1) << "the first stage never ended";
  size_t rasterised = 0, built = 0, battleFrames = 0;
  // Two more results are awaited, and 36,000 frames is the limit, so a stuck stage fails the
  // assertion below instead of hanging.
  for (int i = 0; i < 60 * 600 && results < 3; ++i) {
    const bool fighting = GameManager::is_gameStart;
    const size_t pictures = engine::SpriteCache::rasterisations();
    const size_t made =
        EnemyFigurePool::Instance()->madeCount() + ObjectPooling::Instance()->createdCount();
    Frame();
    // A frame counts only if the fight was on both before and after it. Frames that start or end a
    // fight are left out, along with what they build.
    if (!fighting || !GameManager::is_gameStart) continue;
    ++battleFrames;
    rasterised += engine::SpriteCache::rasterisations() - pictures;
    built +=
        EnemyFigurePool::Instance()->madeCount() + ObjectPooling::Instance()->createdCount() - made;
  }
  ASSERT_EQ(results, 3) << "two more stages never ended";
  // Without this check the two zero totals would also hold if hardly any battle frame had been
  // measured.
  EXPECT_GT(battleFrames, 600u);
  EXPECT_EQ(rasterised, 0u);
  EXPECT_EQ(built, 0u);
}

}  // namespace
