/*
 * Checks that audio sources behave the same with SDL's dummy driver and with no device, and that a
 * WAV file is read into mono samples. Each source test runs twice, and its parameter decides
 * whether audio is opened. Sources play short synthesised clips, their gain is built from volume,
 * mute and mixer levels, and the tests watch isPlaying, the one-shot count and the number of
 * voices. Since a sound may end on the device's clock, tests that wait for an end poll instead of
 * running a fixed time.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/ClipSynth.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"

using namespace engine;

namespace {

// Runs with the dummy device and with no device at all: the game must not notice.
class AudioSourceTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    Runtime::Get().Clear();
    Time::Reset();
    AudioMixer::Main().ResetLevels();
    if (GetParam()) {
      ASSERT_EQ(SDL_Init(0), 0);
      ASSERT_TRUE(Audio::Init(true)) << "dummy audio driver did not open";
    }
    go = GameObject::Create("sound");
    source = go->AddComponent<AudioSource>();
    // Half a second of music is short enough to loop within a test, and the 0.05 s blip ends
    // quickly by itself.
    music = ClipSynth::MakeClip("theme", ClipSynth::Tone(Waveform::Sine, 220, 0.5f));
    blip = ClipSynth::MakeClip("blip", ClipSynth::Tone(Waveform::Square, 880, 0.05f));
  }
  void TearDown() override {
    // Objects go before the audio closes, so sources are torn down while it is still open.
    Runtime::Get().Clear();
    AudioMixer::Main().ResetLevels();
    Audio::Quit();
    Time::Reset();
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 100); ++i) app.Frame(0.01);
  }
  // With a device the sound ends on the device's clock, without one on the frame clock.
  template <class Pred>
  bool Eventually(Pred done) {
    // Gives up after 200 tries. The sleep lets real time pass for the device; without one, the
    // frames alone move the sound on.
    for (int i = 0; i < 200 && !done(); ++i) {
      Run(0.01f);
      if (GetParam()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
  }
  static AppOptions Headless() {
    AppOptions o;
    o.headless = true;
    return o;
  }
  Application app{Headless()};
  GameObject* go = nullptr;
  AudioSource* source = nullptr;
  std::shared_ptr<AudioClip> music, blip;
};

TEST_P(AudioSourceTest, LoopingMusicPlaysPausesAndStops) {
  EXPECT_EQ(Audio::IsOpen(), GetParam());
  source->clip = music;
  source->loop = true;
  source->outputGroup = "Music";
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  Run(1.5f);  // three times the clip's length
  EXPECT_TRUE(source->isPlaying());
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  // Stop must also give the voice back, not just silence it.
  EXPECT_EQ(Audio::VoiceCount(), 0);
}

TEST_P(AudioSourceTest, OnceClipEndsByItself) {
  source->clip = blip;
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(Eventually([&] { return !source->isPlaying(); }));
}

// One-shots are counted apart from the main clip, so they can overlap, and their end does not stop
// the loop.
TEST_P(AudioSourceTest, OneShotsOverlapAndLeaveTheMusicAlone) {
  source->clip = music;
  source->loop = true;
  source->Play();
  source->PlayOneShot(blip, 0.5f);
  source->PlayOneShot(blip);
  EXPECT_EQ(source->playingOneShots(), 2);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(Eventually([&] { return source->playingOneShots() == 0; }));
  EXPECT_TRUE(source->isPlaying());
}

TEST_P(AudioSourceTest, GainFollowsVolumeAndMixerLevels) {
  source->clip = music;
  source->loop = true;
  source->outputGroup = "Music";
  source->set_volume(0.5f);
  source->Play();
  EXPECT_NEAR(source->gain(), 0.5f, 1e-4);
  AudioMixer::Main().SetFloat("audioBGM", -6);
  // Volume times group level: 0.5 * 0.501, about 0.25. The master level is a further factor, so
  // -80 there brings the gain to 0.
  EXPECT_NEAR(source->gain(), 0.5f * 0.501f, 2e-3);
  AudioMixer::Main().SetFloat("audioTrans", -80);
  EXPECT_EQ(source->gain(), 0);
  AudioMixer::Main().SetFloat("audioTrans", 0);
  AudioMixer::Main().SetFloat("audioSE", -80);  // another group: no effect here
  EXPECT_NEAR(source->gain(), 0.5f * 0.501f, 2e-3);
  source->set_mute(true);
  EXPECT_EQ(source->gain(), 0);
  // Mute only takes the gain to 0; the clip keeps running underneath.
  EXPECT_TRUE(source->isPlaying());
}

TEST_P(AudioSourceTest, SwitchedOffSourceFallsSilentAndIgnoresRequests) {
  source->clip = music;
  source->loop = true;
  source->Play();
  source->PlayOneShot(blip);
  go->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->playingOneShots(), 0);
  // Requests made while the object is inactive are dropped and take no voice.
  source->Play();
  source->PlayOneShot(blip);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(Audio::VoiceCount(), 0);
  // Nothing to play is no error either.
  go->SetActive(true);
  source->clip = nullptr;
  source->Play();
  source->PlayOneShot(nullptr);
  EXPECT_FALSE(source->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Device, AudioSourceTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Dummy" : "None"; });

TEST(AudioClipTest, LoadsAWavFileAsMonoSamples) {
  auto dir = std::filesystem::temp_directory_path() / "stairshot_wav_test";
  std::filesystem::create_directories(dir);
  auto path = (dir / "two.wav").string();
  {
    // 16-bit stereo, 8 kHz, 4 frames: left and right are averaged into one channel.
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    // Left and right alternate. Dividing by 32768 gives 0.5, -0.5, the average of 0 and almost 1,
    // and 0.25.
    int16_t frames[8] = {16384, 16384, -16384, -16384, 0, 32767, 8192, 8192};
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    u32(36 + sizeof frames);
    f.write("WAVEfmt ", 8);
    // Format chunk: 16 bytes long, PCM, two channels, 8000 frames a second, 32000 bytes a second,
    // 4 bytes a frame, 16 bits a sample.
    u32(16);
    u16(1);
    u16(2);
    u32(8000);
    u32(8000 * 4);
    u16(4);
    u16(16);
    f.write("data", 4);
    u32(sizeof frames);
    f.write(reinterpret_cast<const char*>(frames), sizeof frames);
  }
  // The stream closed at the end of the block above, so the whole file is on disk before it is
  // read.
  auto clip = AudioClip::LoadWav(path);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->frequency(), 8000);
  // Four frames, not eight values, since the two channels are merged.
  ASSERT_EQ(clip->samples(), 4u);
  EXPECT_NEAR(clip->data()[0], 0.5f, 1e-3);
  EXPECT_NEAR(clip->data()[1], -0.5f, 1e-3);
  EXPECT_NEAR(clip->data()[2], 0.5f, 1e-3);
  EXPECT_NEAR(clip->data()[3], 0.25f, 1e-3);
  EXPECT_EQ(AudioClip::LoadWav((dir / "missing.wav").string()), nullptr);
  std::filesystem::remove_all(dir);
}

}  // namespace
