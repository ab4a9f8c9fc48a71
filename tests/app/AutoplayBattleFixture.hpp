#pragma once
// The autoplay program on a small headless display: the bot plays from the menu on, as
// `--autoplay` does, with the battle wired and unwired again at the end.
#include <gtest/gtest.h>

#include <memory>

#include "../engine/render/MediaTestFixture.hpp"
#include "BattleSession.hpp"
#include "BattleSetup.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/anim/TweenSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "foundation/RandNumber.hpp"
#include "foundation/SingletonQuitFlags.hpp"

namespace testing_app {

class AutoplayBattleFixture : public testing_media::MediaTest {
 protected:
  int width() const override { return 270; }
  int height() const override { return 480; }
  void SetUp() override {
    MediaTest::SetUp();
    engine::AppOptions options = app->options();
    options.autoplay = true;
    options.width = width();
    options.height = height();
    app = std::make_unique<engine::Application>(options);
    app->AddSubsystem(input.get());
    app->AddSubsystem(&physics);
    app->AddSubsystem(&tweens);
    app->AddSubsystem(render.get());
    quiet = engine::Debug::SetSink([](engine::LogLevel, const std::string&) {});
    SingletonQuitFlags::ResetAllForTests();
    engine::Tween::KillAll();
    engine::Physics2D::ResetSettings();
    engine::Random::Seed(3);
    RandNumber::Seed(3);
    engine::PlayerPrefs::OpenInMemory();
    ASSERT_EQ(app::StartBattleScene(options), "");
  }
  void TearDown() override {
    app::UnwireBattle();  // the bot must not play the next test's battle
    engine::SceneManager::Reset();
    engine::Tween::KillAll();
    MediaTest::TearDown();
    SingletonQuitFlags::ResetAllForTests();
    engine::PlayerPrefs::Close();
    engine::Debug::SetSink(quiet);
  }

  engine::PhysicsSystem physics;
  engine::TweenSystem tweens;
  engine::Debug::Sink quiet;
};

}  // namespace testing_app
