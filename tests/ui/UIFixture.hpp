/*
 * Gives each test a headless engine that it steps by hand, and resets the process-wide state
 * around it. SetUp redirects the log first, so later setup steps are captured too, then adds the
 * subsystems, opens the store and brings up the services and templates. Tests move time with
 * Frames or Seconds and can read problems afterwards. The fixture object is new for each test but
 * statics and singletons outlive it, so a global changed in SetUp needs its counterpart in
 * TearDown.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITemplates.hpp"
#include "engine/anim/TweenSystem.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "foundation/SingletonQuitFlags.hpp"
#include "services/Analytics.hpp"
#include "services/LanguageManager.hpp"
#include "services/Localize.hpp"
#include "services/SoundManager.hpp"
#include "ui/PopupManager.hpp"

// A headless engine with tweens and input, an in-memory store, the shipped language tables
// in English, the UI templates registered and the log captured.
class UIFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    engine::Input::Reset();
    // The sink captures this, so it must be replaced before the fixture is destroyed.
    previousSink_ = engine::Debug::SetSink([this](engine::LogLevel level, const std::string& line) {
      if (level != engine::LogLevel::Info) problems.push_back(line);
    });
    app.AddSubsystem(&input);
    app.AddSubsystem(&tweens);
    engine::PlayerPrefs::OpenInMemory();
    engine::AudioMixer::Main().ResetLevels();
    SoundManager::MuteForThisRun(true);
    // Pins the reported system language, so the result does not depend on the machine's locale.
    LanguageManager::systemLanguage = [] { return LanguageType::English; };
    SoundManager::RegisterTemplate();
    LanguageManager::RegisterTemplate();
    if (LanguageManager* l = LanguageManager::Instance()) l->SetLanguage(LanguageType::English);
    Analytics::SetRecording(true);
    Analytics::ClearRecorded();
    app::RegisterUITemplates();
  }
  void TearDown() override {
    engine::Runtime::Get().Clear();
    engine::SceneManager::Reset();
    engine::Time::Reset();
    engine::Input::Reset();
    SingletonQuitFlags::ResetAllForTests();
    Analytics::SetRecording(false);
    LanguageManager::systemLanguage = nullptr;
    Localize::CurrentLanguageStrings = nullptr;
    SoundManager::bgmAudio.reset();
    SoundManager::MuteForThisRun(false);
    engine::PlayerPrefs::Close();
    // Restored last, so anything logged by the teardown steps above still goes to problems.
    engine::Debug::SetSink(std::move(previousSink_));
  }
  // Time is passed in rather than measured, so a test never waits for it. Seconds rounds to the
  // nearest frame: 0.33 gives 19.8 + 0.5, cut to 20 frames.
  void Frames(int n, double seconds = 1.0 / 60) {
    for (int i = 0; i < n; ++i) app.Frame(seconds);
  }
  // Advances real time in 1/60 s frames.
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  static std::string Text(const char* key) { return Localize::GetLocalizedString(key); }

  // Static, so the initializer of app can call it while the fixture is still being built.
  static engine::AppOptions Headless() {
    engine::AppOptions o;
    o.headless = true;
    return o;
  }

  engine::Application app{Headless()};
  engine::InputSystem input;
  engine::TweenSystem tweens;
  // Log lines of every level except Info, in the order they arrived.
  std::vector<std::string> problems;

 private:
  engine::Debug::Sink previousSink_;
};
