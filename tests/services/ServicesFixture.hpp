/*
 * Prepares the static state of the sound and language services around the base fixture, so one
 * test's settings don't leak into the next. SetUp runs after the base setup, and TearDown lets the
 * base finish before it drops the templates, hooks and store.
 */
#pragma once
#include "engine/audio/AudioMixer.hpp"
#include "engine/core/Resources.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "foundation/FoundationFixture.hpp"
#include "services/LanguageManager.hpp"
#include "services/Localize.hpp"
#include "services/SoundManager.hpp"

// A headless engine with an in-memory preference store and fresh sound and language state.
class ServicesFixture : public FoundationFixture {
 protected:
  void SetUp() override {
    FoundationFixture::SetUp();
    engine::PlayerPrefs::OpenInMemory();
    engine::AudioMixer::Main().ResetLevels();
    SoundManager::IsBgmOff = SoundManager::IsSfxOff = false;
    SoundManager::bgmAudio.reset();
    SoundManager::MuteForThisRun(false);
    Localize::CurrentLanguageStrings = nullptr;
    Localize::currentLanguage = LanguageType::English;
    // Fixes the system language, so results don't depend on the machine running the tests.
    LanguageManager::systemLanguage = [] { return LanguageType::English; };
    SoundManager::RegisterTemplate();
    LanguageManager::RegisterTemplate();
  }
  void TearDown() override {
    FoundationFixture::TearDown();
    // Removes from the global resource table the templates that SetUp registered.
    engine::Resources::Unregister("Managers/SoundManager");
    engine::Resources::Unregister("Managers/LanguageManager");
    LanguageManager::systemLanguage = nullptr;
    LanguageManager::openSelectLanguagePopup = nullptr;
    Localize::CurrentLanguageStrings = nullptr;
    SoundManager::bgmAudio.reset();
    SoundManager::MuteForThisRun(false);
    engine::PlayerPrefs::Close();
  }
};
