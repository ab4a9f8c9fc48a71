#pragma once
// The program's own game scene in a test: a headless display, physics and tweens, a fresh
// store in a temporary folder, and everything the battle leaves behind cleared after.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../engine/store/TempDir.hpp"
#include "BattleSession.hpp"
#include "BattleSetup.hpp"
#include "battle/BattleContext.hpp"
#include "battle/BattleScreens.hpp"
#include "battle/SceneryHooks.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/anim/TweenSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/render/MediaTestFixture.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "foundation/SingletonQuitFlags.hpp"
#include "profile/ProfileStore.hpp"

class GameSceneFixture : public testing_media::MediaTest {
 protected:
  int width() const override { return 270; }
  int height() const override { return 480; }
  /// The program's options for the run (the fixture's app is made with them).
  virtual engine::AppOptions Options() const {
    engine::AppOptions o;
    o.headless = true;
    return o;
  }
  void SetUp() override {
    MediaTest::SetUp();
    app = std::make_unique<engine::Application>(Options());
    app->AddSubsystem(input.get());
    app->AddSubsystem(render.get());
    app->AddSubsystem(&physics);
    app->AddSubsystem(&tweens);
    SingletonQuitFlags::ResetAllForTests();
    engine::Tween::KillAll();
    engine::Physics2D::ResetSettings();
    ASSERT_TRUE(engine::PlayerPrefs::Open(dir.path()));
    ProfileStore::ResetForTests();
    prevSink_ = engine::Debug::SetSink([this](engine::LogLevel level, const std::string& line) {
      if (level == engine::LogLevel::Error) errors.push_back(line);
    });
  }
  void TearDown() override {
    engine::Debug::SetSink(std::move(prevSink_));
    engine::Runtime::Get().Clear();
    app::UnwireBattle();
    SceneryHooks::Uninstall();
    BattleContext::Get() = BattleContext{};
    BattleScreens::openResult = nullptr;
    BattleScreens::openContinue = nullptr;
    BattleScreens::openBuyArrow = nullptr;
    engine::Tween::KillAll();
    MediaTest::TearDown();
    SingletonQuitFlags::ResetAllForTests();
    engine::PlayerPrefs::Close();
    engine::Physics2D::ResetSettings();
    engine::Time::timeScale = 1;
  }
  /// Prepares the program and opens the game scene.
  void LoadGameScene() {
    ASSERT_EQ(app::PrepareBattle(app->options()), "");
    engine::SceneManager::LoadScene("GamePlay");
  }

  testing_store::TempDir dir;
  engine::PhysicsSystem physics;
  engine::TweenSystem tweens;
  std::vector<std::string> errors;

 private:
  engine::Debug::Sink prevSink_;
};
