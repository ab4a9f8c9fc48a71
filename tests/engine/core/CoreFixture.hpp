#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"

/// A headless application stepped by hand, with a clean world before and after.
class CoreFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Get().Clear();
    engine::SceneManager::Reset();
    engine::Time::Reset();
  }
  void TearDown() override {
    engine::Runtime::Get().Clear();
    engine::SceneManager::Reset();
    engine::Time::Reset();
  }
  void Frames(int n, double seconds = 1.0 / 60) {
    for (int i = 0; i < n; ++i) app.Frame(seconds);
  }
  engine::Application app{engine::AppOptions{.headless = true}};
  std::vector<std::string> log_;  // outlives the objects freed in TearDown
};
