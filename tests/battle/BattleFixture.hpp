#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleContext.hpp"
#include "battle/GameManager.hpp"
#include "engine/anim/TweenSystem.hpp"
#include "engine/core/Application.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "gamedata/GameTables.hpp"
#include "gamedata/MapLevel.hpp"

class Enemy;
class Hero;

/// A battle without art: small code-built figures, arrows and platforms, the shipped
/// tables, stages made in the test, and no camera (screen points are world points).
class BattleFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Seconds of game time in 1/60 s frames.
  void Run(float seconds);
  /// Runs frames until `done` holds or `limit` seconds pass; true when it held.
  bool RunUntil(const std::function<bool()>& done, float limit);

  /// Builds the controller with platforms, and a stage whose rounds fight these enemy ids
  /// (level 0, bow 0, no obstacle); -1 ids have no template.
  GameManager* StartBattle(const std::vector<int>& enemyIds, bool bossLast = false);
  /// Advances until the hero stands ready to shoot at the current enemy.
  bool WaitForRound();
  /// Press, drag by `pull` (world units) and release, as a player's finger would.
  void Shoot(engine::Vector2 pull);

  static const GameTables& Tables();
  Hero* hero() const;
  Enemy* enemy() const;

  std::vector<std::string> results;  // "victory"/"defeat", from the result screen entry
  int continueOffers = 0;
  int arrowOffers = 0;
  MapLevel stage;
  engine::Application app{engine::AppOptions{.headless = true}};
  engine::PhysicsSystem physics;
  engine::TweenSystem tweens;
};

/// Registers the code-built templates the fixture uses (also handy for benchmarks).
void RegisterTestBattleTemplates();
