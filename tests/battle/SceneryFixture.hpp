#pragma once
#include "BattleFixture.hpp"
#include "SceneryTemplates.hpp"

class Arrow;

/// A battle with the scene's real obstacles, bonus item and coin target, and the effect
/// hooks pointed at the pools.
class SceneryFixture : public BattleFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Starts a battle whose round r has obstacle obstacles[r] (ObstacleType values).
  GameManager* StartWithObstacles(const std::vector<int>& obstacles);
  /// A pooled arrow placed at `at`, pointing along `dir`, fired as the hero's or an enemy's.
  Arrow* FireArrow(engine::Vector2 at, engine::Vector2 dir, bool fromHero, float force = 0.6f);

  app::BattleScenery scenery;
  engine::GameObject* cameraRig = nullptr;
  std::vector<int> boostersGiven;
  int gold = 0;
};
