/*
 * Exercises the sound manager: volume levels and their storage, effects, music, fades and
 * vibration, plus the generated clips and the tune parser behind the music. Levels are in decibels
 * and run from -40 to 0 as the slider goes from 0 to 1, with the mixer dropped to -80 when the
 * slider is at the bottom. Music is rendered on other threads, so tests that need it first wait
 * for it, then initialise, then run frames to move the fades. Stored preferences are read by Init,
 * which is why tests that start from a stored level write it beforehand.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <set>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/ClipSynth.hpp"
#include "engine/core/Random.hpp"
#include "services/ServicesFixture.hpp"
#include "services/SoundManagerMusic.hpp"

namespace {

class SoundManagerTest : public ServicesFixture {
 protected:
  // Brings the manager to the state just after launch, with the music rendered and the opening
  // fade one frame old. The null check is an EXPECT because gtest's fatal assertions can only be
  // used in functions that return void.
  SoundManager* Started() {
    SoundManager* s = SoundManager::Instance();
    EXPECT_NE(s, nullptr);
    s->WaitForMusic();
    s->Init();
    Frames(1);
    return s;
  }
};

TEST_F(SoundManagerTest, FirstLaunchIsMinusTwentyWithSlidersHalfwayAndFadesInOverTwentyFrames) {
  SoundManager* s = Started();
  // Halfway between -40 and 0 is -20, which is why both sliders read 0.5.
  EXPECT_FLOAT_EQ(s->GetAudioBGM(), -20);
  EXPECT_FLOAT_EQ(s->GetAudioSE(), -20);
  EXPECT_FLOAT_EQ(s->GetValueSliderBGM(), 0.5f);
  EXPECT_FLOAT_EQ(s->GetValueSliderSE(), 0.5f);
  EXPECT_TRUE(s->isTransition);
  EXPECT_LT(s->GetAudioTransVal(), -30);
  // Together with the frame already run in Started this makes twenty, the length of the opening
  // fade.
  Frames(19);
  EXPECT_FALSE(s->isTransition);
  EXPECT_NEAR(s->GetAudioTransVal(), 0, 1e-4);
  // Nothing is stored until the player moves a slider.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("soungBgm"));
}

// The stored level is 40 times the slider minus 40, so 0.25 gives -30. At zero the stored level is
// -40, but the mixer goes to -80 and the off flag is set. That case comes first so that the next
// ones also show the sound coming back.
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
    // The fallback of 99 lies outside the range, so a missing key cannot pass for a stored level.
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("soungSe", 99), c.stored);
    EXPECT_FLOAT_EQ(s->GetAudioSE(), c.mixer);
    EXPECT_EQ(SoundManager::IsSfxOff, c.off);
    // The returned length is 0 when effects are off and above 0 when the click is played.
    EXPECT_EQ(s->PlayAudioSE(TypeSoundSE::ClickButton) == 0, c.off);
    s->SetSoundBGMUI(c.slider);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("soungBgm", 99), c.stored);
    EXPECT_FLOAT_EQ(s->GetAudioBGM(), c.mixer);
    EXPECT_NEAR(s->GetValueSliderSE(), c.slider, 1e-5);
  }
}

// The bottom of the range counts as off, whether stored exactly or reached by clamping: -100
// becomes -40 and is off, while -39.5 is kept and stays audible. The infinities must end at the
// two limits as well.
TEST_F(SoundManagerTest, StoredLevelsOutsideTheRangeAreClamped) {
  struct Case {
    float stored, level;
    bool off;
  };
  for (Case c :
       {Case{-100, -40, true}, Case{12, 0, false}, Case{-40, -40, true},
        Case{-39.5f, -39.5f, false}, Case{-INFINITY, -40, true}, Case{INFINITY, 0, false}}) {
    SCOPED_TRACE(c.stored);
    engine::PlayerPrefs::SetFloat("soungBgm", c.stored);
    SoundManager* s = SoundManager::Instance();
    // Init runs again for each case and has to pick up the level just stored.
    s->Init();
    EXPECT_FLOAT_EQ(s->_initCurrBgm, c.level);
    EXPECT_EQ(SoundManager::IsBgmOff, c.off);
    EXPECT_FLOAT_EQ(s->GetAudioBGM(), c.off ? -80.f : c.level);
  }
}

TEST_F(SoundManagerTest, MusicOffIgnoresRequestsUntilTheSliderTurnsItOn) {
  engine::PlayerPrefs::SetFloat("soungBgm", -40);
  SoundManager* s = Started();
  // Nothing plays now, but the request is remembered: raising the slider below starts this same
  // track without a second call.
  s->PlayAudioBGM(TypeSoundSE::MusicMenu);
  EXPECT_FALSE(s->IsBgmPlaying());
  s->SetSoundBGMUI(0.6f);
  EXPECT_TRUE(s->IsBgmPlaying());
  EXPECT_EQ(s->CurrentBgm()->name(), "MusicMenu");
}

TEST_F(SoundManagerTest, VictoryWithThreeClipsPlaysOneAndReturnsItsLength) {
  SoundManager* s = Started();
  // Points into listAudio, so the list itself must not grow or shrink while it is in use. Only the
  // clips inside the entry are replaced.
  SoundInfoSE* victory = nullptr;
  for (SoundInfoSE& info : s->listAudio)
    if (info.typeSound == TypeSoundSE::Victory) victory = &info;
  ASSERT_NE(victory, nullptr);
  victory->audio.clear();
  std::set<float> lengths;
  for (float seconds : {0.25f, 0.5f, 0.75f}) {
    victory->audio.push_back(engine::ClipSynth::MakeClip(
        "v", engine::ClipSynth::Tone(engine::Waveform::Sine, 440, seconds)));
    // The length is taken from the finished clip and not from the requested seconds, because the
    // lookup below compares floats exactly.
    lengths.insert(victory->audio.back()->length());
  }
  std::set<float> seen;
  // If the three clips are equally likely, the chance that 60 draws miss one of them is below one
  // in a billion.
  for (int i = 0; i < 60; ++i) {
    float played = s->PlayAudioSE(TypeSoundSE::Victory);
    EXPECT_TRUE(lengths.count(played)) << played;
    seen.insert(played);
  }
  EXPECT_EQ(seen.size(), 3u);
}

// The clip drawn for a sound leaves the game's shared random source alone, so a sound
// played at a machine-dependent moment cannot change a seeded battle.
TEST(SoundInfoSE, DrawingAClipLeavesTheGameDrawsAlone) {
  SoundInfoSE info;
  for (float seconds : {0.1f, 0.2f, 0.3f})
    info.audio.push_back(engine::ClipSynth::MakeClip(
        "c", engine::ClipSynth::Tone(engine::Waveform::Sine, 440, seconds)));
  // Both passes start from the same seed. A clip draw that used the shared source would shift the
  // numbers after it, and the two lists would differ.
  engine::Random::Seed(42);
  std::vector<int> alone;
  for (int i = 0; i < 8; ++i) alone.push_back(engine::Random::Range(0, 1000));
  engine::Random::Seed(42);
  std::vector<int> withSounds;
  for (int i = 0; i < 8; ++i) {
    ASSERT_NE(info.RandomAudio(), nullptr);
    withSounds.push_back(engine::Random::Range(0, 1000));
  }
  EXPECT_EQ(alone, withSounds);
}

// Four ways to have nothing to play: an entry that was removed, asked for as an effect and as
// music, an entry without clips, and an id that is not in the table. Each must return 0 and not
// crash.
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
  // Lets the opening fade finish, since a fade requested while another is running is ignored.
  Frames(20);
  s->PlayAudioBGM(TypeSoundSE::MusicBattle);
  // The music is stopped on purpose, so that the playing check at the end shows the fade out
  // started it again.
  s->StopAudioBGM();
  int calls = 0;
  // The two callbacks add different amounts, so the final count tells which ran: 1 for the first
  // alone, 100 for the second, 101 for both.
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
  // Set before Started so that the mute is already in place when Init reads the levels. The stored
  // -10 must survive it, ready for a run that is not muted.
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
  // The fallback of 5 tells a stored 0 from a key that was not written.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Vibrate", 5), 0);
}

}  // namespace

namespace {

// Loudness of what a one-pole filter lets through: below `hz` (low) or above it (high).
float BandRms(const std::vector<float>& s, float hz, bool low) {
  // The factor is 1 - exp(-2 * pi * hz / 44100), for samples at 44100 per second. At 150 Hz it is
  // about 0.021, so y follows slow movement; at 6000 Hz it is about 0.57, and what y misses is the
  // high part. The slope is gentle, so neighbouring bands overlap.
  float a = 1 - std::exp(-6.2831853f * hz / 44100.f), y = 0;
  double sum = 0;
  for (float v : s) {
    y += (v - y) * a;
    float out = low ? y : v - y;
    sum += static_cast<double>(out) * out;
  }
  // Dividing by at least 1 makes an empty clip come out as 0 and not as NaN.
  return static_cast<float>(std::sqrt(sum / static_cast<double>(std::max<size_t>(s.size(), 1))));
}

TEST_F(SoundManagerTest, EveryIdHasItsOwnAudibleClip) {
  SoundManager* s = SoundManager::Instance();
  s->WaitForMusic();
  // Holds the full sample data, so a clip counts as a duplicate when all its samples match.
  // Variants under one id are compared with each other too.
  std::set<std::vector<float>> seen;
  for (TypeSoundSE id : AllTypeSoundSE()) {
    SCOPED_TRACE(std::string(TypeSoundSEName(id)));
    const SoundInfoSE* info = s->Find(id);
    ASSERT_NE(info, nullptr);
    ASSERT_FALSE(info->audio.empty());
    for (const auto& clip : info->audio) {
      ASSERT_NE(clip, nullptr);
      // The lower limit on loudness catches silent clips, and the peak limit catches samples
      // beyond full scale.
      EXPECT_GT(engine::ClipSynth::Rms(clip->data()), 0.02f);
      EXPECT_LE(engine::ClipSynth::Peak(clip->data()), 1.f);
      EXPECT_GT(clip->length(), 0.02f);
      // Effects are short; only music loops.
      if (!IsMusic(id)) {
        EXPECT_LT(clip->length(), 2.5f);
      }
      EXPECT_TRUE(seen.insert(clip->data()).second) << "the same sound as another id";
    }
  }
}

TEST_F(SoundManagerTest, MusicAskedForWhileItRendersStartsWhenReady) {
  SoundManager* s = SoundManager::Instance();
  // Started is not used here because it waits for the music, and this test needs the moment before
  // it is ready.
  s->Init();
  EXPECT_FALSE(s->musicReady());
  // The call returns 0 because there is no clip yet, but the request must be kept and carried out
  // later.
  EXPECT_EQ(s->PlayAudioBGM(TypeSoundSE::MusicBoss), 0);
  // Frames run faster than real time here: give the rendering threads up to 10 s.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!s->musicReady() && std::chrono::steady_clock::now() < deadline) {
    Frames(1);
    // Real time has to pass for the other threads to work, since frames alone advance the game's
    // clock.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(s->musicReady());
  EXPECT_TRUE(s->IsBgmPlaying());
  EXPECT_EQ(s->CurrentBgm()->name(), "MusicBoss");
  // The waiting request may start the track once, not again on later frames.
  EXPECT_EQ(s->PlayCount(TypeSoundSE::MusicBoss), 1);
}

TEST_F(SoundManagerTest, MusicLoopsForHalfAMinuteWithBassTuneAndDrumsAndNoSeam) {
  SoundManager* s = SoundManager::Instance();
  s->WaitForMusic();
  // Rendering has to be finished before the clips are read, hence the wait above. The limits are
  // loose: they show that a band is present, not how the mix should sound.
  for (TypeSoundSE id :
       {TypeSoundSE::MusicMenu, TypeSoundSE::MusicBattle, TypeSoundSE::MusicBoss}) {
    SCOPED_TRACE(std::string(TypeSoundSEName(id)));
    const auto& clip = s->Find(id)->audio.front();
    const std::vector<float>& d = clip->data();
    EXPECT_GE(clip->length(), 30.f);
    EXPECT_GT(BandRms(d, 150, true), 0.02f) << "no bass";
    EXPECT_GT(BandRms(d, 6000, false), 0.004f) << "no cymbals or shakers";
    // The tune: loudness between 400 Hz and 2 kHz, i.e. what neither band above holds.
    EXPECT_GT(BandRms(d, 2000, true) - BandRms(d, 400, true) * 0.5f, 0.01f) << "no melody";
    // Played as a loop, the jump from the last sample to the first is an ordinary step.
    float typical = 0;
    // Averages the step between neighbouring samples as a yardstick for the seam. With an average
    // of 0.01 the jump from end to start may be at most 0.22; a larger one would be heard as a
    // click on each pass.
    for (size_t i = 1; i < d.size(); ++i) typical += std::fabs(d[i] - d[i - 1]);
    typical /= static_cast<float>(d.size());
    EXPECT_LT(std::fabs(d.front() - d.back()), 20 * typical + 0.02f);
  }
}

// Pitches are MIDI numbers, with A4 as 69, so C#5 is 73 and Bb3 is 58. A rest or an unreadable
// token moves time on without adding a note, and the bar line takes no time, which leaves four
// notes.
TEST(SoundManagerMusic, TunesReadNamesOctavesLengthsAndRests) {
  auto notes = SoundManagerMusic::ParseTune("A4:1 C#5:.5 Bb3 r:2 | Q9:3 E5");
  ASSERT_EQ(notes.size(), 4u);
  EXPECT_FLOAT_EQ(notes[0].midi, 69);
  EXPECT_FLOAT_EQ(notes[1].midi, 73);
  EXPECT_FLOAT_EQ(notes[1].beats, 0.5f);
  EXPECT_FLOAT_EQ(notes[2].midi, 58);
  EXPECT_FLOAT_EQ(notes[2].beats, 0.5f);  // the last length repeats
  EXPECT_FLOAT_EQ(notes[3].midi, 76);
  // 1 + .5 + .5 + rest 2 + the unreadable token as one beat.
  EXPECT_FLOAT_EQ(notes[3].beat, 5);
}

}  // namespace
