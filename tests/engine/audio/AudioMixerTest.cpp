/*
 * Checks the conversion between decibels and gain, and how the main mixer combines its exposed
 * levels into a gain per group. Levels are set by parameter name and read back either as decibels
 * or through the group they act on. The main mixer is shared, so its test resets the levels first
 * and last.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioMixer.hpp"

using namespace engine;

namespace {

struct GainCase {
  float db;
  float gain;
};

class DecibelTest : public ::testing::TestWithParam<GainCase> {};

// Gain is 10 to the power of db / 20, so -20 dB gives 0.1 and -40 dB gives 0.01.
TEST_P(DecibelTest, DecibelsMapToAmplitude) {
  EXPECT_NEAR(AudioMixer::DecibelsToGain(GetParam().db), GetParam().gain, 2e-3);
}

INSTANTIATE_TEST_SUITE_P(Levels, DecibelTest,
                         ::testing::Values(GainCase{-80, 0}, GainCase{-120, 0}, GainCase{0, 1},
                                           GainCase{-6, 0.501f}, GainCase{-20, 0.1f},
                                           GainCase{-40, 0.01f}, GainCase{6, 1.995f}));

TEST(AudioMixerTest, GainBackToDecibelsRoundTrips) {
  for (float db : {-60.f, -20.f, -6.f, 0.f})
    EXPECT_NEAR(AudioMixer::GainToDecibels(AudioMixer::DecibelsToGain(db)), db, 1e-3);
  // Zero gain has no logarithm, so it maps to the lowest level instead.
  EXPECT_EQ(AudioMixer::GainToDecibels(0), AudioMixer::kMinDecibels);
}

TEST(AudioMixerTest, MainMixerExposesTheThreeLevels) {
  AudioMixer& m = AudioMixer::Main();
  m.ResetLevels();
  for (const char* p : {"audioBGM", "audioSE", "audioTrans"}) {
    float v = 99;
    EXPECT_TRUE(m.GetFloat(p, v)) << p;
    EXPECT_EQ(v, 0);
  }
  // An unknown name must return false and leave the caller's variable as it was.
  float untouched = 5;
  EXPECT_FALSE(m.SetFloat("audioVoice", -10));
  EXPECT_FALSE(m.GetFloat("audioVoice", untouched));
  EXPECT_EQ(untouched, 5);

  // Master over both; each child only over itself.
  m.SetFloat("audioTrans", -6);
  m.SetFloat("audioBGM", -6);
  // Decibels add up along the chain: -6 and -6 make -12 dB, a gain of about 0.251. Effects has
  // only the master's -6, about 0.501.
  EXPECT_NEAR(m.GroupGain("Music"), 0.251f, 2e-3);
  EXPECT_NEAR(m.GroupGain("Effects"), 0.501f, 2e-3);
  m.SetFloat("audioSE", -80);
  EXPECT_EQ(m.GroupGain("Effects"), 0);
  EXPECT_EQ(m.GroupGain("NoSuchGroup"), 1);

  // Out-of-range and damaged values are kept inside the range.
  m.SetFloat("audioBGM", -300);
  EXPECT_EQ(m.GetFloat("audioBGM"), AudioMixer::kMinDecibels);
  m.SetFloat("audioBGM", NAN);
  EXPECT_EQ(m.GetFloat("audioBGM"), AudioMixer::kMinDecibels);
  m.SetFloat("audioBGM", 50);
  EXPECT_EQ(m.GetFloat("audioBGM"), AudioMixer::kMaxDecibels);
  m.ResetLevels();
  EXPECT_EQ(m.GroupGain("Music"), 1);
}

}  // namespace
