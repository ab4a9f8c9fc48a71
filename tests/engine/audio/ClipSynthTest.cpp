/*
 * Checks generated sound by measuring it instead of comparing it with stored waves: sample counts
 * give length, peak and RMS give loudness, and sign changes give pitch. The counts rest on 44100
 * samples a second, so a sample index in a test is a time in seconds times that rate. The later
 * tests build on tones, shaping them with an envelope, stringing them into notes, and mixing them
 * into a clip.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/ClipSynth.hpp"

using namespace engine;

namespace {

// Zero counts as positive here, so a silent stretch adds no crossings. The range is cut to the
// sample count, and counting starts one past `from` because each sample is compared with the one
// before it.
int ZeroCrossings(const ClipSynth::Samples& s, size_t from = 0, size_t to = SIZE_MAX) {
  int n = 0;
  to = std::min(to, s.size());
  for (size_t i = from + 1; i < to; ++i)
    if ((s[i - 1] < 0) != (s[i] < 0)) ++n;
  return n;
}

struct WaveCase {
  Waveform w;
  // RMS of a full-scale wave: 1/sqrt(2) for the sine, 1 for the square, 1/sqrt(3) for the two with
  // straight slopes.
  float rmsOverAmplitude;
};

class WaveTest : public ::testing::TestWithParam<WaveCase> {};

TEST_P(WaveTest, ToneHasLengthLoudnessAndPitch) {
  const float amp = 0.6f, freq = 440, seconds = 0.5f;
  ClipSynth::Samples s = ClipSynth::Tone(GetParam().w, freq, seconds, amp);
  ASSERT_EQ(s.size(), 22050u);
  EXPECT_NEAR(ClipSynth::Peak(s), amp, 0.01f);
  EXPECT_NEAR(ClipSynth::Rms(s), amp * GetParam().rmsOverAmplitude, 0.01f);
  // Two sign changes per period.
  EXPECT_NEAR(ZeroCrossings(s), 2 * freq * seconds, 3);
}

INSTANTIATE_TEST_SUITE_P(Waves, WaveTest,
                         ::testing::Values(WaveCase{Waveform::Sine, 0.7071f},
                                           WaveCase{Waveform::Square, 1.f},
                                           WaveCase{Waveform::Triangle, 0.5774f},
                                           WaveCase{Waveform::Saw, 0.5774f}));

TEST(ClipSynthTest, NoiseIsLoudAndRepeatsPerSeed) {
  auto a = ClipSynth::Noise(0.2f, 0.5f, 7);
  auto b = ClipSynth::Noise(0.2f, 0.5f, 7);
  auto c = ClipSynth::Noise(0.2f, 0.5f, 8);
  ASSERT_EQ(a.size(), 8820u);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_NEAR(ClipSynth::Rms(a), 0.5f / std::sqrt(3.f), 0.02f);  // uniform white noise
}

TEST(ClipSynthTest, SweepRisesInPitch) {
  auto s = ClipSynth::Sweep(Waveform::Sine, 200, 1600, 1);
  int first = ZeroCrossings(s, 0, s.size() / 4);
  int last = ZeroCrossings(s, s.size() * 3 / 4);
  // A rise by equal hertz would average 375 Hz in the first quarter and 1425 Hz in the last, a
  // ratio of 3.8, and fail. Equal ratios over time give about 4.8.
  EXPECT_GT(last, first * 4);
}

TEST(ClipSynthTest, EnvelopeShapesAttackSustainAndRelease) {
  // A full-scale square has magnitude 1 throughout, so the absolute value of a sample is the
  // envelope itself.
  auto s = ClipSynth::Tone(Waveform::Square, 100, 1, 1);
  ClipSynth::ApplyEnvelope(s, {0.1f, 0.1f, 0.5f, 0.2f});
  EXPECT_NEAR(std::fabs(s[0]), 0, 1e-6);
  EXPECT_NEAR(std::fabs(s[2205]), 0.5f, 0.01f);    // halfway up the attack
  EXPECT_NEAR(std::fabs(s[4410]), 1, 0.01f);       // attack peak
  EXPECT_NEAR(std::fabs(s[22050]), 0.5f, 0.01f);   // sustain
  // The release takes the last 0.2 s, from sample 35280, so 39690 is its middle: half of the 0.5
  // sustain level.
  EXPECT_NEAR(std::fabs(s[39690]), 0.25f, 0.01f);  // halfway through the release
  EXPECT_LT(std::fabs(s.back()), 0.01f);

  // Phases longer than the sound shrink instead of cutting it off at full level.
  auto shortOne = ClipSynth::Tone(Waveform::Square, 100, 0.1f, 1);
  ClipSynth::ApplyEnvelope(shortOne, {0.2f, 0.2f, 0.5f, 0.4f});
  EXPECT_LT(std::fabs(shortOne.back()), 0.01f);
  EXPECT_GT(ClipSynth::Peak(shortOne), 0.9f);
}

TEST(ClipSynthTest, SequenceLastsItsBeatsAndRestsAreSilent) {
  std::vector<Note> notes{{60, 1}, {-1, 1}, {67, 0.5f}, {72, 1.5f}};
  auto s = ClipSynth::Sequence(notes, 120, Waveform::Triangle, {});
  ASSERT_EQ(s.size(), 88200u);  // 4 beats at 120 bpm = 2 s
  ClipSynth::Samples rest(s.begin() + 22050, s.begin() + 44100);
  EXPECT_EQ(ClipSynth::Peak(rest), 0);
  ClipSynth::Samples first(s.begin(), s.begin() + 22050);
  EXPECT_GT(ClipSynth::Rms(first), 0.1f);
  // Middle C for the first beat.
  EXPECT_NEAR(ZeroCrossings(first), 2 * 261.63f * 0.5f, 4);
  EXPECT_NEAR(ClipSynth::MidiToFrequency(69), 440, 1e-3);
  EXPECT_NEAR(ClipSynth::MidiToFrequency(81), 880, 1e-2);
}

TEST(ClipSynthTest, MixAndClipMaking) {
  auto a = ClipSynth::Tone(Waveform::Square, 100, 0.5f, 0.8f);
  auto b = ClipSynth::Tone(Waveform::Square, 100, 1, 0.8f);
  auto m = ClipSynth::Mix(a, b);
  ASSERT_EQ(m.size(), b.size());
  // Both squares start in phase, so they add to 1.6, past full scale; by sample 30000 the shorter
  // one has ended.
  EXPECT_NEAR(m[10], 1.6f, 1e-5);
  EXPECT_NEAR(m[30000], 0.8f, 1e-5);
  auto clip = ClipSynth::MakeClip("boom", m);
  EXPECT_EQ(clip->name(), "boom");
  EXPECT_FLOAT_EQ(clip->length(), 1);
  EXPECT_EQ(clip->frequency(), 44100);
  EXPECT_EQ(ClipSynth::Peak(clip->data()), 1);  // limited, not wrapped
}

}  // namespace
