#include <gtest/gtest.h>

#include <set>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/ClipSynth.hpp"
#include "services/ServicesFixture.hpp"

namespace {

class SoundManagerTest : public ServicesFixture {
 protected:
  SoundManager* Started() {
    SoundManager* s = SoundManager::Instance();
    EXPECT_NE(s, nullptr);
    s->Init();
    Frames(1);
    return s;
  }
};

TEST_F(SoundManagerTest, FirstLaunchIsMinusTwentyWithSlidersHalfwayAndFadesInOverTwentyFrames) {
  SoundManager* s = Started();
  EXPECT_FLOAT_EQ(s->GetAudioBGM(), -20);
  EXPECT_FLOAT_EQ(s->GetAudioSE(), -20);
  EXPECT_FLOAT_EQ(s->GetValueSliderBGM(), 0.5f);
  EXPECT_FLOAT_EQ(s->GetValueSliderSE(), 0.5f);
  EXPECT_TRUE(s->isTransition);
  EXPECT_LT(s->GetAudioTransVal(), -30);
  Frames(19);
  EXPECT_FALSE(s->isTransition);
  EXPECT_NEAR(s->GetAudioTransVal(), 0, 1e-4);
  // Nothing is stored until the player moves a slider.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("soungBgm"));
}

TEST_F(SoundManagerTest, SlidersStoreTheLevelAndSilenceAtZero) {
  struct Case {
    float slider, stored, mixer;
    bool off;
  };
  for (Case c : {Case{0, -40, -80, true}, Case{0.25f, -30, -30, false}, Case{1, 0, 0, false},
                 Case{0.5f, -20, -20, false}}) {
    SCOPED_TRACE(c.slider);
    SoundManager* s = SoundManager::Instance();
    s->SetSoundSEUI(c.slider);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("soungSe", 99), c.stored);
    EXPECT_FLOAT_EQ(s->GetAudioSE(), c.mixer);
    EXPECT_EQ(SoundManager::IsSfxOff, c.off);
    EXPECT_EQ(s->PlayAudioSE(TypeSoundSE::ClickButton) == 0, c.off);
    s->SetSoundBGMUI(c.slider);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("soungBgm", 99), c.stored);
    EXPECT_FLOAT_EQ(s->GetAudioBGM(), c.mixer);
    EXPECT_NEAR(s->GetValueSliderSE(), c.slider, 1e-5);
  }
}

TEST_F(SoundManagerTest, StoredLevelsOutsideTheRangeAreClamped) {
  struct Case {
    float stored, level;
    bool off;
  };
  for (Case c : {Case{-100, -40, true}, Case{12, 0, false}, Case{-40, -40, true},
                 Case{-39.5f, -39.5f, false}}) {
    SCOPED_TRACE(c.stored);
    engine::PlayerPrefs::SetFloat("soungBgm", c.stored);
    SoundManager* s = SoundManager::Instance();
    s->Init();
    EXPECT_FLOAT_EQ(s->_initCurrBgm, c.level);
    EXPECT_EQ(SoundManager::IsBgmOff, c.off);
    EXPECT_FLOAT_EQ(s->GetAudioBGM(), c.off ? -80.f : c.level);
  }
}

TEST_F(SoundManagerTest, MusicOffIgnoresRequestsUntilTheSliderTurnsItOn) {
  engine::PlayerPrefs::SetFloat("soungBgm", -40);
  SoundManager* s = Started();
  s->PlayAudioBGM(TypeSoundSE::MusicMenu);
  EXPECT_FALSE(s->IsBgmPlaying());
  s->SetSoundBGMUI(0.6f);
  EXPECT_TRUE(s->IsBgmPlaying());
  EXPECT_EQ(s->CurrentBgm()->name(), "MusicMenu");
}

TEST_F(SoundManagerTest, VictoryWithThreeClipsPlaysOneAndReturnsItsLength) {
  SoundManager* s = Started();
  SoundInfoSE* victory = nullptr;
  for (SoundInfoSE& info : s->listAudio)
    if (info.typeSound == TypeSoundSE::Victory) victory = &info;
  ASSERT_NE(victory, nullptr);
  victory->audio.clear();
  std::set<float> lengths;
  for (float seconds : {0.25f, 0.5f, 0.75f}) {
    victory->audio.push_back(engine::ClipSynth::MakeClip(
        "v", engine::ClipSynth::Tone(engine::Waveform::Sine, 440, seconds)));
    lengths.insert(victory->audio.back()->length());
  }
  std::set<float> seen;
  for (int i = 0; i < 60; ++i) {
    float played = s->PlayAudioSE(TypeSoundSE::Victory);
    EXPECT_TRUE(lengths.count(played)) << played;
    seen.insert(played);
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(SoundManagerTest, MissingEntriesAndEmptyEntriesPlayNothing) {
  SoundManager* s = Started();
  std::erase_if(s->listAudio,
                [](const SoundInfoSE& i) { return i.typeSound == TypeSoundSE::Unlock; });
  for (SoundInfoSE& info : s->listAudio)
    if (info.typeSound == TypeSoundSE::Defeat) info.audio.clear();
  EXPECT_EQ(s->PlayAudioSE(TypeSoundSE::Unlock), 0);
  EXPECT_EQ(s->PlayAudioSE(TypeSoundSE::Defeat), 0);
  EXPECT_EQ(s->PlayAudioBGM(TypeSoundSE::Unlock), 0);
  EXPECT_EQ(s->PlayAudioSE(static_cast<TypeSoundSE>(999)), 0);
}

TEST_F(SoundManagerTest, AFadeRequestedDuringAnotherIsIgnoredAndAFadeOutRestartsTheMusic) {
  SoundManager* s = Started();
  Frames(20);
  s->PlayAudioBGM(TypeSoundSE::MusicBattle);
  s->StopAudioBGM();
  int calls = 0;
  s->AudioFadeOutDuration(1, [&] { ++calls; });
  s->AudioFadeInDuration(1, [&] { calls += 100; });  // ignored
  EXPECT_TRUE(s->isTransition);
  Frames(100);
  EXPECT_FALSE(s->isTransition);
  EXPECT_EQ(calls, 1);
  EXPECT_NEAR(s->GetAudioTransVal(), -40, 1e-3);
  EXPECT_TRUE(s->IsBgmPlaying());
  EXPECT_EQ(s->CurrentBgm()->name(), "MusicBattle");
}

TEST_F(SoundManagerTest, MuteForTheRunSilencesBothWithoutStoring) {
  engine::PlayerPrefs::SetFloat("soungSe", -10);
  SoundManager::MuteForThisRun(true);
  SoundManager* s = Started();
  EXPECT_TRUE(SoundManager::IsBgmOff);
  EXPECT_TRUE(SoundManager::IsSfxOff);
  EXPECT_EQ(s->PlayAudioSE(TypeSoundSE::ClickButton), 0);
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("soungSe"), -10);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("soungBgm"));
}

TEST_F(SoundManagerTest, VibrationIsOnUntilTurnedOff) {
  EXPECT_TRUE(SoundManager::IsVibrateOn());
  SoundManager::SetVibrateOn(false);
  EXPECT_FALSE(SoundManager::IsVibrateOn());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Vibrate", 5), 0);
}

}  // namespace
