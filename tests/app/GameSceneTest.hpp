#pragma once
// The game scene with its real art and the shipped tables, on a headless display: for tests
// that load "GamePlay" and fight in it.
#include "BattleSetup.hpp"
#include "BattleTemplates.hpp"
#include "EnemyLooks.hpp"
#include "GamePlayScene.hpp"
#include "battle/BattleContext.hpp"
#include "battle/BattleTypes.hpp"
#include "battle/EnemyFigurePool.hpp"
#include "battle/SceneryHooks.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/anim/TweenSystem.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/render/MediaTestFixture.hpp"
#include "gamedata/GameDataLoader.hpp"
#include "gamedata/GameTables.hpp"
#include "gamedata/MapLevel.hpp"

class GameSceneTest : public testing_media::MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    app::UnwireBattle();  // the scene alone, without the program's wiring or its bot
    engine::Tween::KillAll();
    engine::Physics2D::ResetSettings();
    BattleLayers::Configure();
    engine::Random::Seed(5);
    app->AddSubsystem(&physics);
    app->AddSubsystem(&tweens);
    ASSERT_TRUE(GameDataLoader::LoadAll(GameDataLoader::FindDataRoot(), tables).ok());
    app::RegisterBattleTemplates();
    app::RegisterEnemyTemplates(tables.campaign.enemyCollection);
    app::RegisterGamePlayScene();
    BattleContext& ctx = BattleContext::Get();
    ctx = BattleContext{};
    ctx.tables = &tables;
    ctx.currentStage = [this] { return &stage; };
    SceneryHooks::Install();
  }
  void TearDown() override {
    SceneryHooks::Uninstall();
    EnemyFigurePool::picturesOf = nullptr;  // set with the enemy templates
    BattleContext::Get() = BattleContext{};
    engine::Tween::KillAll();
    MediaTest::TearDown();
    engine::Physics2D::ResetSettings();
  }

  engine::PhysicsSystem physics;
  engine::TweenSystem tweens;
  GameTables tables;
  MapLevel stage;  // what the battle fights
};
