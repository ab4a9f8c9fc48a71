/*
 * Gives each test an engine that runs without a window and advances only when Frames is called,
 * and collects error lines for the test to inspect. Tear-down clears the state that outlives a
 * single test.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "foundation/SingletonQuitFlags.hpp"

// A headless engine stepped by hand, with the error log captured.
class FoundationFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    previousSink_ = engine::Debug::SetSink([this](engine::LogLevel level, const std::string& line) {
      if (level == engine::LogLevel::Error) errors.push_back(line);
    });
  }
  void TearDown() override {
    engine::Runtime::Get().Clear();
    engine::SceneManager::Reset();
    engine::Time::Reset();
    // Comes after the objects are cleared, since destroying a persistent singleton can raise its
    // quit flag.
    SingletonQuitFlags::ResetAllForTests();
    // The current sink writes to this fixture's errors, so it must be replaced before the fixture
    // goes.
    engine::Debug::SetSink(std::move(previousSink_));
  }
  void Frames(int n, double seconds = 1.0 / 60) {
    for (int i = 0; i < n; ++i) app.Frame(seconds);
  }

  static engine::AppOptions Headless() {
    engine::AppOptions o;
    o.headless = true;
    return o;
  }

  engine::Application app{Headless()};
  std::vector<std::string> errors;

 private:
  engine::Debug::Sink previousSink_;
};
