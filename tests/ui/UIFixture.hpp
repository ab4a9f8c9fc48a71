#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITemplates.hpp"
#include "engine/anim/TweenSystem.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputSystem.hpp"
#include "foundation/SingletonQuitFlags.hpp"
#include "ui/PopupManager.hpp"

// A headless engine with tweens, the UI templates registered and the log captured.
class UIFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    engine::Input::Reset();
    previousSink_ = engine::Debug::SetSink([this](engine::LogLevel level, const std::string& line) {
      if (level != engine::LogLevel::Info) problems.push_back(line);
    });
    app.AddSubsystem(&input);
    app.AddSubsystem(&tweens);
    app::RegisterUITemplates();
  }
  void TearDown() override {
    engine::Runtime::Get().Clear();
    engine::SceneManager::Reset();
    engine::Time::Reset();
    engine::Input::Reset();
    SingletonQuitFlags::ResetAllForTests();
    engine::Debug::SetSink(std::move(previousSink_));
  }
  void Frames(int n, double seconds = 1.0 / 60) {
    for (int i = 0; i < n; ++i) app.Frame(seconds);
  }
  // Advances real time in 1/60 s frames.
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

  static engine::AppOptions Headless() {
    engine::AppOptions o;
    o.headless = true;
    return o;
  }

  engine::Application app{Headless()};
  engine::InputSystem input;
  engine::TweenSystem tweens;
  std::vector<std::string> problems;

 private:
  engine::Debug::Sink previousSink_;
};
