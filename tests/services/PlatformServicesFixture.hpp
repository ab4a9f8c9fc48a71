/*
 * Gives service tests an engine that advances when they call Frames or FramesUntil, plus a
 * searchable copy of the log. SetUp redirects the log and resets the static service state, and
 * TearDown undoes both, since that state outlives a single test. A derived fixture that overrides
 * either one has to call the base version too.
 */
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/net/Http.hpp"
#include "foundation/SingletonQuitFlags.hpp"
#include "services/AdsManager.hpp"
#include "services/Analytics.hpp"
#include "services/ServicePopups.hpp"
#include "services/ServiceSettings.hpp"

// A headless engine stepped by hand, every log line captured (from any thread), and the
// services put back as they were afterwards.
class PlatformServicesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    // The sink captures this, so TearDown has to put the previous one back before the fixture is
    // destroyed. The lock is needed because lines can come from other threads.
    previousSink_ = engine::Debug::SetSink([this](engine::LogLevel, const std::string& line) {
      std::lock_guard lock(logMutex_);
      log_.push_back(line);
    });
    ServiceSettings::Current() = ServiceSettings{};
    Analytics::SetProvider(nullptr);
    Analytics::ClearRecorded();
    Analytics::SetRecording(true);
  }
  void TearDown() override {
    // The worker is shut down before the queue is cleared, so that it can't add callbacks to a
    // queue already emptied.
    engine::net::HttpWorker::Shared().Shutdown();
    engine::net::MainThreadQueue::Clear();
    engine::Runtime::Get().Clear();
    engine::SceneManager::Reset();
    engine::Time::Reset();
    SingletonQuitFlags::ResetAllForTests();
    Analytics::SetProvider(nullptr);
    Analytics::SetRecording(false);
    Analytics::ClearRecorded();
    AdsManager::SetProvider(nullptr);
    AdsManager::RewardedAdCompleted().RemoveAllListeners();
    ServicePopups::toastHook = nullptr;
    ServicePopups::yesNoHook = nullptr;
    ServiceSettings::Current() = ServiceSettings{};
    engine::Debug::SetSink(std::move(previousSink_));
  }
  // The seconds are engine time, not real time: Frames(3) advances 0.05 s however long it takes.
  // Callbacks queued for the main thread run before the frame, so that frame already sees their
  // effects.
  void Frames(int n, double seconds = 1.0 / 60) {
    for (int i = 0; i < n; ++i) {
      engine::net::MainThreadQueue::Drain();
      app.Frame(seconds);
    }
  }
  // Steps frames until `done` or the real-time limit; returns whether it happened.
  template <class F>
  bool FramesUntil(F done, std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    auto end = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the clock, so one that already holds succeeds without a
    // frame.
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }
  std::vector<std::string> log() {
    std::lock_guard lock(logMutex_);
    return log_;
  }
  bool Logged(const std::string& part) {
    // log() returns a copy, so the search runs without holding the lock.
    for (const auto& l : log())
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  static engine::AppOptions Headless() {
    engine::AppOptions o;
    o.headless = true;
    return o;
  }

  engine::Application app{Headless()};

 private:
  std::mutex logMutex_;
  std::vector<std::string> log_;
  engine::Debug::Sink previousSink_;
};
