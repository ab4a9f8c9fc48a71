/*
 * Synthesises the game's sound clips in code. Each sound function starts with an empty sample
 * buffer and layers tones, plucks and noise bursts at times given in seconds, often through shared
 * voices such as Coin, Bell and Horn. Clip then brings the buffer to the peak chosen for its id,
 * names it and wraps it as an audio clip, so gains inside a sound set the balance between its
 * layers. BuildEffects does this on the calling thread, while StartMusic sends the music to
 * threads of its own. BuildSoundTable joins both and waits for the music.
 */
#include "services/SoundManagerClips.hpp"

#include <future>
#include <string>

#include "engine/audio/ClipSynth.hpp"
#include "engine/audio/SynthKit.hpp"
#include "services/SoundManagerMusic.hpp"

namespace {

using namespace engine::synth;

// Turns a start time in seconds into the sample offset that the Add functions take.
size_t At(float seconds) {
  return SamplesFor(seconds);
}

// An envelope with no sustain: the note dies away by its decay, however long its seconds are.
// Decay therefore sets the heard length, and seconds only has to leave room for it.
Env Perc(float decay, float attack = 0.002f, float release = 0.02f) {
  return {attack, decay, 0, release};
}

// A coin: two bright bell partials, the second a fourth higher, so it "rises".
void Coin(Samples& s, float at, float midi, float gain) {
  AddTone(s, At(at),
          {.shape = Shape::Sine,
           .hz = MidiHz(midi),
           .seconds = 0.09f,
           .gain = gain,
           .env = Perc(0.05f),
           .fmRatio = 3.5f,
           .fmIndex = 2.5f,
           .fmIndexDecay = 0.03f});
  // Starts 0.06 s in, while the first partial (0.09 s long) is still sounding, so the two overlap
  // by 0.03 s. A whole coin lasts 0.41 s.
  AddTone(s, At(at + 0.06f),
          {.shape = Shape::Sine,
           .hz = MidiHz(midi + 5),
           .seconds = 0.35f,
           .gain = gain,
           .env = Perc(0.12f),
           .fmRatio = 3.5f,
           .fmIndex = 2.f,
           .fmIndexDecay = 0.05f});
}

// A soft bell for chimes and fanfares.
void Bell(Samples& s, float at, float midi, float seconds, float gain) {
  // Decay times scale with the length: a 0.8 s bell decays over 0.28 s and loses its modulation
  // over 0.16 s, so its brightness goes before its loudness.
  AddTone(s, At(at),
          {.shape = Shape::Sine,
           .hz = MidiHz(midi),
           .seconds = seconds,
           .gain = gain,
           .env = Perc(seconds * 0.35f, 0.003f, 0.05f),
           .fmRatio = 2.f,
           .fmIndex = 1.8f,
           .fmIndexDecay = seconds * 0.2f});
}

// A warm brass-like note: a filtered saw with a little vibrato.
void Horn(Samples& s, float at, float midi, float seconds, float gain) {
  AddTone(s, At(at),
          {.shape = Shape::Saw,
           .hz = MidiHz(midi),
           .seconds = seconds,
           .gain = gain,
           .env = {0.02f, 0.25f, 0.6f, 0.08f},
           .vibratoHz = 5.5f,
           .vibratoDepth = 0.004f,
           .lowpassHz = 2200});
  // A triangle one octave (12 semitones) below at half the gain gives the saw some body.
  AddTone(s, At(at),
          {.shape = Shape::Triangle,
           .hz = MidiHz(midi - 12),
           .seconds = seconds,
           .gain = gain * 0.5f,
           .env = {0.02f, 0.3f, 0.5f, 0.08f}});
}

// A body blow: a falling sine thump under a short burst of dull noise.
void Thump(Samples& s, float at, float hz, float gain, uint32_t seed, float noiseHz = 1800) {
  // The pitch drops to 40 percent of its start, so a 240 Hz blow ends at 96 Hz.
  AddTone(s, At(at),
          {.shape = Shape::Sine,
           .hz = hz,
           .toHz = hz * 0.4f,
           .seconds = 0.2f,
           .gain = gain,
           .env = Perc(0.06f, 0.001f)});
  AddNoise(s, At(at),
           {.seconds = 0.08f,
            .gain = gain * 0.7f,
            .env = Perc(0.025f, 0.001f),
            .lowpassHz = noiseHz,
            .seed = seed});
}

// Pitch scales the string layers but leaves the whoosh alone. The seed feeds both pluck and noise:
// seeds 1 and 2 give noise seeds 4 and 5, so the two variants share none.
Samples Shot(uint32_t seed, float pitch) {
  Samples s;
  // The string: a low pluck, plus the snap of its release.
  AddPluck(s, 0, 98 * pitch, 0.28f, 0.7f, 0.6f, 0.9f, seed);
  AddTone(s, 0,
          {.shape = Shape::Triangle,
           .hz = 330 * pitch,
           .toHz = 140 * pitch,
           .seconds = 0.09f,
           .gain = 0.35f,
           .env = Perc(0.03f, 0.001f)});
  // The arrow leaving: a breathy whoosh whose brightness falls.
  AddNoise(s, At(0.01f),
           {.seconds = 0.25f,
            .gain = 0.35f,
            .env = {0.03f, 0.08f, 0, 0.06f},
            .lowpassHz = 5000,
            .highpassHz = 600,
            .toLowpassHz = 900,
            .seed = seed + 3});
  return s;
}

// The brightest of the three hits: its thump starts at 240 Hz and its noise reaches 4000 Hz
// instead of the default 1800.
Samples HitHead() {
  Samples s;
  Thump(s, 0, 240, 0.6f, 21, 4000);
  // A sharp crack and a ringing knock: the helmet.
  AddNoise(s, 0,
           {.seconds = 0.04f,
            .gain = 0.6f,
            .env = Perc(0.01f, 0.0005f),
            .highpassHz = 2500,
            .seed = 22});
  // A modulator ratio of 1.41 is not a whole number, so the partials are inharmonic and ring like
  // metal rather than like a musical note.
  AddTone(s, At(0.004f),
          {.shape = Shape::Sine,
           .hz = 820,
           .seconds = 0.35f,
           .gain = 0.3f,
           .env = Perc(0.09f),
           .fmRatio = 1.41f,
           .fmIndex = 3,
           .fmIndexDecay = 0.05f});
  return s;
}

// Uses seed and seed + 1, so variants need seeds at least two apart to keep their noise different;
// BuildEffects passes 11 and 13.
Samples HitBody(uint32_t seed, float pitch) {
  Samples s;
  Thump(s, 0, 170 * pitch, 0.8f, seed);
  AddNoise(
      s, At(0.005f),
      {.seconds = 0.05f, .gain = 0.25f, .env = Perc(0.015f), .highpassHz = 1200, .seed = seed + 1});
  return s;
}

// The lowest and dullest hit, with a thump from 120 Hz down to 48 Hz and noise cut at 900 Hz,
// which keeps it apart from head and body hits.
Samples HitFoot() {
  Samples s;
  Thump(s, 0, 120, 0.7f, 31, 900);
  // A scuff of dust.
  AddNoise(s, At(0.02f),
           {.seconds = 0.18f,
            .gain = 0.18f,
            .env = {0.02f, 0.06f, 0, 0.05f},
            .lowpassHz = 3000,
            .highpassHz = 400,
            .seed = 32});
  return s;
}

Samples Death() {
  Samples s;
  // A falling groan, then the fall itself.
  AddTone(s, 0,
          {.shape = Shape::Saw,
           .hz = 220,
           .toHz = 70,
           .seconds = 0.55f,
           .gain = 0.3f,
           .env = {0.02f, 0.3f, 0.3f, 0.15f},
           .vibratoHz = 7,
           .vibratoDepth = 0.02f,
           .lowpassHz = 900});
  // The first impact comes at 0.42 s, under the tail of the 0.55 s groan. The second, at half the
  // gain, follows 0.13 s later like a bounce.
  Thump(s, 0.42f, 110, 0.8f, 41, 700);
  Thump(s, 0.55f, 90, 0.4f, 42, 500);
  return s;
}

Samples Saw() {
  Samples s;
  // The metallic ring: the ratio of 2.76 keeps the partials inharmonic, and the pitch climbs from
  // 1500 to 1900 Hz.
  AddTone(s, 0,
          {.shape = Shape::Sine,
           .hz = 1500,
           .toHz = 1900,
           .seconds = 0.45f,
           .gain = 0.3f,
           .env = Perc(0.15f, 0.002f, 0.08f),
           .fmRatio = 2.76f,
           .fmIndex = 4,
           .fmIndexDecay = 0.2f});
  AddNoise(s, 0,
           {.seconds = 0.3f, .gain = 0.3f, .env = Perc(0.08f), .highpassHz = 3500, .seed = 51});
  // A short, low square tone puts weight under the ring and the hiss.
  AddTone(s, 0,
          {.shape = Shape::Square,
           .hz = 95,
           .seconds = 0.12f,
           .gain = 0.15f,
           .env = Perc(0.05f),
           .lowpassHz = 1200});
  return s;
}

Samples Board() {
  Samples s;
  // Wood: a hollow resonance that dies quickly over the knock of the tip.
  AddTone(s, 0,
          {.shape = Shape::Triangle,
           .hz = 460,
           .toHz = 380,
           .seconds = 0.2f,
           .gain = 0.5f,
           .env = Perc(0.045f, 0.001f)});
  // A second, lower resonance decays more slowly than the first (0.07 s against 0.045 s), so the
  // tail sounds deeper than the start.
  AddTone(s, 0,
          {.shape = Shape::Sine,
           .hz = 190,
           .toHz = 150,
           .seconds = 0.22f,
           .gain = 0.45f,
           .env = Perc(0.07f, 0.001f)});
  // The knock: a burst of only 0.03 s that marks the moment of contact.
  AddNoise(s, 0,
           {.seconds = 0.03f,
            .gain = 0.45f,
            .env = Perc(0.008f, 0.0005f),
            .lowpassHz = 5000,
            .highpassHz = 800,
            .seed = 61});
  return s;
}

Samples Rope() {
  Samples s;
  // The cutoff opens from 600 to 3500 Hz, so the swish grows brighter as it goes on.
  AddNoise(s, 0,
           {.seconds = 0.35f,
            .gain = 0.35f,
            .env = {0.05f, 0.12f, 0, 0.1f},
            .lowpassHz = 600,
            .highpassHz = 300,
            .toLowpassHz = 3500,
            .seed = 71});
  // The creak of the rope taking the weight.
  AddTone(s, At(0.05f),
          {.shape = Shape::Saw,
           .hz = 140,
           .toHz = 118,
           .seconds = 0.3f,
           .gain = 0.16f,
           .env = {0.04f, 0.15f, 0.2f, 0.08f},
           .vibratoHz = 23,
           .vibratoDepth = 0.03f,
           .lowpassHz = 1400});
  return s;
}

// Six coins at uneven gaps, each a semitone above the one before (83 to 88), so they sound
// scattered instead of like a steady run. The loop bound must match the length of kTimes.
Samples CoinBurst() {
  Samples s;
  static constexpr float kTimes[] = {0, 0.05f, 0.11f, 0.16f, 0.23f, 0.3f};
  for (int i = 0; i < 6; ++i) Coin(s, kTimes[i], 83.f + static_cast<float>(i), 0.22f);
  return s;
}

// Despite the name, BuildEffects uses this for UpdateGold; the CoinCollect id gets its own coin
// there, two semitones lower.
Samples CoinCollect() {
  Samples s;
  Coin(s, 0, 88, 0.35f);
  return s;
}

// Four rising notes start 0.045 s apart and last 0.14 s each, so they overlap into one gesture.
// Each also slides up by 0.6 of a semitone.
Samples PickUp() {
  Samples s;
  static constexpr float kNotes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i)
    AddTone(s, At(0.045f * static_cast<float>(i)),
            {.shape = Shape::Triangle,
             .hz = MidiHz(kNotes[i]),
             .toHz = MidiHz(kNotes[i] + 0.6f),
             .seconds = 0.14f,
             .gain = 0.35f,
             .env = Perc(0.06f)});
  return s;
}

// Noise and a square tone sweep upwards together, the tone by two octaves (220 to 880 Hz). The
// bells enter at 0.35 s, before the sweep ends at 0.45 s, so no gap is heard.
Samples BoosterUse() {
  Samples s;
  AddNoise(s, 0,
           {.seconds = 0.5f,
            .gain = 0.3f,
            .env = {0.15f, 0.2f, 0, 0.15f},
            .lowpassHz = 400,
            .toLowpassHz = 6000,
            .seed = 81});
  AddTone(s, 0,
          {.shape = Shape::Square,
           .hz = 220,
           .toHz = 880,
           .seconds = 0.45f,
           .gain = 0.16f,
           .env = {0.05f, 0.3f, 0.4f, 0.1f},
           .lowpassHz = 3000});
  Bell(s, 0.35f, 81, 0.5f, 0.25f);
  Bell(s, 0.35f, 88, 0.5f, 0.15f);
  return s;
}

// A thump, then two plucks a fifth apart (67 and 74) that start 0.08 s from each other.
Samples HeroStart() {
  Samples s;
  Thump(s, 0, 130, 0.6f, 91, 1200);
  AddPluck(s, At(0.08f), MidiHz(67), 0.3f, 0.4f, 0.3f, 0.9f, 92);
  AddPluck(s, At(0.16f), MidiHz(74), 0.4f, 0.4f, 0.3f, 0.9f, 93);
  return s;
}

Samples StartGame() {
  Samples s;
  static constexpr float kNotes[] = {60, 64, 67, 72};
  for (int i = 0; i < 4; ++i) {
    float at = 0.09f * static_cast<float>(i);
    // The last note is held for 0.5 s. The others last 0.12 s against a spacing of 0.09 s, so each
    // runs into the next.
    Horn(s, at, kNotes[i], i == 3 ? 0.5f : 0.12f, 0.18f);
    Bell(s, at, kNotes[i] + 12, 0.4f, 0.12f);
  }
  // 0.27 s is 3 * 0.09, the start of the fourth note; move the two together.
  AddNoise(s, At(0.27f),
           {.seconds = 0.5f, .gain = 0.12f, .env = Perc(0.2f), .highpassHz = 5000, .seed = 101});
  return s;
}

// Tone and noise are both over within 0.045 s, with attacks under a millisecond, so the click
// answers a press without a tail.
Samples Click() {
  Samples s;
  AddTone(s, 0,
          {.shape = Shape::Sine,
           .hz = 1400,
           .toHz = 900,
           .seconds = 0.045f,
           .gain = 0.5f,
           .env = Perc(0.012f, 0.0005f, 0.01f)});
  AddNoise(s, 0,
           {.seconds = 0.012f,
            .gain = 0.2f,
            .env = Perc(0.003f, 0.0002f, 0.004f),
            .highpassHz = 3000,
            .seed = 111});
  return s;
}

// Opening and closing mirror each other: pitch and noise cutoff swap their start and end values,
// rising for open and falling for close.
Samples Popup(bool open) {
  Samples s;
  float a = open ? 380.f : 900.f, b = open ? 900.f : 380.f;
  AddTone(s, 0,
          {.shape = Shape::Sine,
           .hz = a,
           .toHz = b,
           .seconds = 0.16f,
           .gain = 0.35f,
           .env = {0.01f, 0.08f, 0, 0.04f}});
  AddNoise(s, 0,
           {.seconds = 0.16f,
            .gain = 0.15f,
            .env = {0.02f, 0.06f, 0, 0.05f},
            .lowpassHz = open ? 800.f : 5000.f,
            .toLowpassHz = open ? 5000.f : 800.f,
            .seed = open ? 121u : 122u});
  // Opening alone ends on a bell, which further separates it from closing.
  if (open) Bell(s, 0.1f, 86, 0.25f, 0.12f);
  return s;
}

// Four bells 0.08 s apart ring for 0.7 s each, so they build into a chord over a quiet, high
// shimmer.
Samples Unlock() {
  Samples s;
  static constexpr float kNotes[] = {76, 80, 83, 88};
  for (int i = 0; i < 4; ++i) Bell(s, 0.08f * static_cast<float>(i), kNotes[i], 0.7f, 0.22f);
  AddNoise(s, 0,
           {.seconds = 0.8f,
            .gain = 0.08f,
            .env = {0.2f, 0.3f, 0, 0.2f},
            .highpassHz = 6000,
            .seed = 131});
  return s;
}

// Tone and noise both fall, the pitch from 520 to 140 Hz and the cutoff from 3000 to 300 Hz, so
// the sound seems to sink away.
Samples DeleteChar() {
  Samples s;
  AddTone(s, 0,
          {.shape = Shape::Triangle,
           .hz = 520,
           .toHz = 140,
           .seconds = 0.3f,
           .gain = 0.35f,
           .env = {0.005f, 0.12f, 0, 0.06f}});
  AddNoise(s, 0,
           {.seconds = 0.3f,
            .gain = 0.25f,
            .env = {0.01f, 0.1f, 0, 0.08f},
            .lowpassHz = 3000,
            .toLowpassHz = 300,
            .seed = 141});
  return s;
}

Samples UpdateSoul() {
  Samples s;
  // Glassy sparkle, rising.
  static constexpr float kNotes[] = {91, 95, 98};
  // The notes start 0.05 s apart but last 0.3 s, so all three sound together at the end.
  for (int i = 0; i < 3; ++i)
    AddTone(s, At(0.05f * static_cast<float>(i)),
            {.shape = Shape::Sine,
             .hz = MidiHz(kNotes[i]),
             .seconds = 0.3f,
             .gain = 0.2f,
             .env = Perc(0.1f),
             .fmRatio = 4.2f,
             .fmIndex = 1.2f,
             .fmIndexDecay = 0.04f});
  return s;
}

// Four coins climb by two semitones (84, 86, 88, 90). Two bells a fifth apart close the run at
// 0.28 s, just after the last coin's second partial at 0.24 s.
Samples BuyPackage() {
  Samples s;
  for (int i = 0; i < 4; ++i)
    Coin(s, 0.06f * static_cast<float>(i), 84.f + 2.f * static_cast<float>(i), 0.2f);
  Bell(s, 0.28f, 84, 0.6f, 0.2f);
  Bell(s, 0.28f, 91, 0.6f, 0.12f);
  return s;
}

// notes and times must each hold at least count values. Every note is a horn with a quieter one a
// fourth (5 semitones) below; the last is held for lastLength and gains a bell an octave up and a
// wash of noise.
Samples Fanfare(const float* notes, const float* times, int count, float lastLength) {
  Samples s;
  for (int i = 0; i < count; ++i) {
    bool last = i == count - 1;
    Horn(s, times[i], notes[i], last ? lastLength : 0.16f, 0.16f);
    Horn(s, times[i], notes[i] - 5, last ? lastLength : 0.16f, 0.08f);
    if (last) {
      Bell(s, times[i], notes[i] + 12, lastLength, 0.15f);
      AddNoise(s, At(times[i]),
               {.seconds = lastLength,
                .gain = 0.12f,
                .env = Perc(lastLength * 0.3f),
                .highpassHz = 4500,
                .seed = 151});
    }
  }
  return s;
}

// Three variants, one of which is drawn at each play. The counts 5, 6 and 4 must match the arrays.
// The variants end at similar times: 0.6 + 1.1 = 1.7 s, 0.7 + 1.0 = 1.7 s and 0.56 + 1.2 = 1.76 s.
std::vector<Samples> Victory() {
  static constexpr float kTimesA[] = {0, 0.14f, 0.28f, 0.42f, 0.6f};
  static constexpr float kNotesA[] = {67, 72, 76, 79, 84};
  static constexpr float kTimesB[] = {0, 0.12f, 0.24f, 0.36f, 0.5f, 0.7f};
  static constexpr float kNotesB[] = {72, 72, 72, 76, 74, 79};
  static constexpr float kTimesC[] = {0, 0.16f, 0.32f, 0.56f};
  static constexpr float kNotesC[] = {65, 69, 72, 77};
  return {Fanfare(kNotesA, kTimesA, 5, 1.1f), Fanfare(kNotesB, kTimesB, 6, 1.0f),
          Fanfare(kNotesC, kTimesC, 4, 1.2f)};
}

Samples Defeat() {
  Samples s;
  static constexpr float kNotes[] = {69, 67, 64, 61, 57};
  for (int i = 0; i < 5; ++i) {
    float at = 0.22f * static_cast<float>(i);
    float len = i == 4 ? 1.0f : 0.24f;
    AddTone(s, At(at),
            {.shape = Shape::Triangle,
             .hz = MidiHz(kNotes[i]),
             .seconds = len,
             .gain = 0.3f,
             .env = {0.01f, 0.3f, 0.4f, 0.2f},
             .vibratoHz = i == 4 ? 5.f : 0.f,
             .vibratoDepth = 0.008f});
    AddTone(s, At(at),
            {.shape = Shape::Sine,
             .hz = MidiHz(kNotes[i] - 12),
             .seconds = len,
             .gain = 0.2f,
             .env = {0.01f, 0.4f, 0.3f, 0.2f}});
  }
  return s;
}

Samples UpgradeHero() {
  Samples s;
  AddTone(s, 0,
          {.shape = Shape::Saw,
           .hz = 150,
           .toHz = 600,
           .seconds = 0.5f,
           .gain = 0.14f,
           .env = {0.05f, 0.3f, 0.5f, 0.1f},
           .lowpassHz = 2000});
  // The slow 0.3 s attack makes the noise swell until the bells begin, which is also at 0.3 s.
  AddNoise(s, 0,
           {.seconds = 0.55f,
            .gain = 0.15f,
            .env = {0.3f, 0.2f, 0, 0.2f},
            .lowpassHz = 500,
            .toLowpassHz = 8000,
            .seed = 161});
  static constexpr float kNotes[] = {72, 76, 79, 84, 88};
  // The fifth bell starts at 0.3 + 4 * 0.06 = 0.54 s, just after the rising tone has ended at 0.5
  // s.
  for (int i = 0; i < 5; ++i) Bell(s, 0.3f + 0.06f * static_cast<float>(i), kNotes[i], 0.5f, 0.14f);
  return s;
}

// Three bells struck together form a major chord (79, 83, 86); the coins follow from 0.12 s, so
// the chord is heard first.
Samples RewardPaid() {
  Samples s;
  Bell(s, 0, 79, 0.8f, 0.2f);
  Bell(s, 0, 83, 0.8f, 0.14f);
  Bell(s, 0, 86, 0.8f, 0.12f);
  for (int i = 0; i < 3; ++i)
    Coin(s, 0.12f + 0.07f * static_cast<float>(i), 86.f + static_cast<float>(i), 0.18f);
  return s;
}

Samples WheelTick() {
  Samples s;
  AddPluck(s, 0, 1800, 0.035f, 0.35f, 0.9f, 1.f, 171);
  AddNoise(s, 0,
           {.seconds = 0.01f,
            .gain = 0.25f,
            .env = Perc(0.002f, 0.0002f, 0.003f),
            .highpassHz = 4000,
            .seed = 172});
  return s;
}

// How loud each sound peaks: interface ticks and coins sit under the blows and fanfares.
float PeakOf(TypeSoundSE id) {
  // An id not listed here gets the full 0.8, so a new quiet sound needs a case of its own.
  switch (id) {
    case TypeSoundSE::ClickButton:
    case TypeSoundSE::WheelTick:
      return 0.5f;
    case TypeSoundSE::ShowPopUp:
    case TypeSoundSE::HidePopUp:
    case TypeSoundSE::CoinCollect:
    case TypeSoundSE::UpdateGold:
      return 0.6f;
    case TypeSoundSE::PickUp:
    case TypeSoundSE::UpdateSoul:
    case TypeSoundSE::CoinBurst:
      return 0.7f;
    default:
      return 0.8f;
  }
}

// Variant 0 keeps the plain id name and later ones count from two: variant 1 gets the suffix _2.
std::shared_ptr<engine::AudioClip> Clip(TypeSoundSE id, Samples s, int variant = 0) {
  Normalize(s, PeakOf(id));
  std::string name(TypeSoundSEName(id));
  if (variant > 0) name.append(1, '_').append(std::to_string(variant + 1));
  return engine::ClipSynth::MakeClip(std::move(name), std::move(s), kRate);
}

}  // namespace

// Builds one entry per effect id. Find in the manager returns the first entry with a matching id,
// so a second entry for the same id would never be heard; variants belong in one entry, through
// many.
std::vector<SoundInfoSE> SoundManagerClips::BuildEffects() {
  std::vector<SoundInfoSE> t;
  auto one = [&](TypeSoundSE id, Samples s) { t.push_back({id, {Clip(id, std::move(s))}}); };
  auto many = [&](TypeSoundSE id, std::vector<Samples> list) {
    SoundInfoSE info{id, {}};
    for (size_t i = 0; i < list.size(); ++i)
      info.audio.push_back(Clip(id, std::move(list[i]), static_cast<int>(i)));
    t.push_back(std::move(info));
  };
  one(TypeSoundSE::StartGame, StartGame());
  one(TypeSoundSE::ClickButton, Click());
  one(TypeSoundSE::ShowPopUp, Popup(true));
  one(TypeSoundSE::HidePopUp, Popup(false));
  one(TypeSoundSE::Unlock, Unlock());
  one(TypeSoundSE::DeleteChar, DeleteChar());
  one(TypeSoundSE::UpdateGold, CoinCollect());
  one(TypeSoundSE::UpdateSoul, UpdateSoul());
  one(TypeSoundSE::BuyPackage, BuyPackage());
  many(TypeSoundSE::Victory, Victory());
  one(TypeSoundSE::Defeat, Defeat());
  one(TypeSoundSE::UpgradeHero, UpgradeHero());
  // The second shot is about a semitone higher (1.06), so repeated shots do not sound identical.
  many(TypeSoundSE::Shot, {Shot(1, 1), Shot(2, 1.06f)});
  one(TypeSoundSE::HitHead, HitHead());
  many(TypeSoundSE::HitBody, {HitBody(11, 1), HitBody(13, 1.2f)});
  one(TypeSoundSE::HitFoot, HitFoot());
  one(TypeSoundSE::Death, Death());
  one(TypeSoundSE::Saw, Saw());
  one(TypeSoundSE::Board, Board());
  one(TypeSoundSE::Rope, Rope());
  one(TypeSoundSE::CoinBurst, CoinBurst());
  {
    // The collected coin sits a little lower than the counter's own chink.
    Samples s;
    // Built in place because CoinCollect() already serves UpdateGold: note 86 here against 88
    // there.
    Coin(s, 0, 86, 0.3f);
    one(TypeSoundSE::CoinCollect, std::move(s));
  }
  one(TypeSoundSE::PickUp, PickUp());
  one(TypeSoundSE::BoosterUse, BoosterUse());
  one(TypeSoundSE::HeroStart, HeroStart());
  one(TypeSoundSE::RewardPaid, RewardPaid());
  one(TypeSoundSE::WheelTick, WheelTick());
  return t;
}

// Starts one thread per piece and returns without waiting. Each job captures its id by value,
// since the loop variable is gone before the job ends. Futures from std::async wait when
// destroyed, so dropping an unfinished job blocks until its render is done.
SoundManagerClips::PendingMusic SoundManagerClips::StartMusic() {
  // Each job only fills its own samples; the clips are handed over when done.
  PendingMusic jobs;
  for (TypeSoundSE id : {TypeSoundSE::MusicMenu, TypeSoundSE::MusicBattle, TypeSoundSE::MusicBoss})
    jobs.emplace_back(
        id, std::async(std::launch::async, [id] { return SoundManagerMusic::Render(id); }));
  return jobs;
}

// The blocking way to get the full table. Music starts first so that it renders while the effects
// are built; get() then waits for each piece, and music entries follow the effects.
std::vector<SoundInfoSE> SoundManagerClips::BuildSoundTable() {
  PendingMusic music = StartMusic();
  std::vector<SoundInfoSE> t = BuildEffects();
  for (auto& [id, job] : music) t.push_back({id, {job.get()}});
  return t;
}
