#pragma once
// Fast building blocks for sounds made in code: every function adds into a buffer of mono
// float samples at a start position, so a sound is built by layering (a pitch sweep, a
// burst of filtered noise, a plucked string, a bell) without temporary buffers. Costs are a
// few nanoseconds per sample: sines come from a table, glides and decays by multiplication.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::synth {

using Samples = std::vector<float>;
inline constexpr int kRate = 44100;

enum class Shape : uint8_t { Sine, Triangle, Square, Saw, Pulse25 };

/// Loudness over time: a linear attack, then an exponential fall towards `sustain` with
/// time constant `decay`, and a linear release over the last `release` seconds.
struct Env {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.f;
  float release = 0.02f;
};

struct Tone {
  Shape shape = Shape::Sine;
  float hz = 440;
  float toHz = 0;  // > 0: glides exponentially from hz to toHz over the sound
  float seconds = 0.2f;
  float gain = 0.5f;
  Env env;
  float vibratoHz = 0, vibratoDepth = 0;  // depth as a fraction of the pitch
  float fmRatio = 0, fmIndex = 0;         // sine modulator: bells, metal, glass
  float fmIndexDecay = 0;                 // seconds: brightness fades with this constant
  float lowpassHz = 0;                    // one-pole smoothing; 0 = none
};

struct Noise {
  float seconds = 0.1f;
  float gain = 0.3f;
  Env env;
  float lowpassHz = 0;    // 0 = none
  float highpassHz = 0;   // 0 = none
  float toLowpassHz = 0;  // > 0: the low-pass cutoff glides there (whooshes)
  uint32_t seed = 1;
};

/// Sine of a phase in turns (0..1 is one period), from a table.
float Sin(float turns);

size_t SamplesFor(float seconds);
/// Makes sure `out` holds at least `n` samples.
void Reserve(Samples& out, size_t n);

void AddTone(Samples& out, size_t at, const Tone& t);
void AddNoise(Samples& out, size_t at, const Noise& n);
/// A plucked string (Karplus-Strong): `damping` 0..1 dulls it, `brightness` 0..1 the attack.
void AddPluck(Samples& out, size_t at, float hz, float seconds, float gain, float damping = 0.5f,
              float brightness = 0.8f, uint32_t seed = 7);
/// Adds `src` scaled by `gain` at `at`.
void AddSamples(Samples& out, size_t at, const Samples& src, float gain = 1);
/// Feedback echo in place (delay in seconds, feedback and wet level 0..1).
void Echo(Samples& s, float delaySeconds, float feedback, float wet);
/// Scales so the loudest sample is `peak`; silence stays silence.
void Normalize(Samples& s, float peak);
/// Gentle saturation that keeps samples inside -1..1.
void SoftClip(Samples& s);
/// Folds everything past `loopLength` back onto the start, for seamless loops.
void FoldLoop(Samples& s, size_t loopLength);
float MidiHz(float midi);

}  // namespace engine::synth
