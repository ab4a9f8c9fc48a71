/*
 * Generates sounds as plain sample vectors, which MakeClip finally limits and wraps in an
 * AudioClip. Tone and Sweep share Render, which steps a phase through one waveform, and Sequence
 * builds on Tone, Silence, ApplyEnvelope and Append. Nothing is kept between calls and the noise
 * is seeded, so equal arguments give equal samples. A given sound must use the same rate
 * throughout.
 */
#include "engine/audio/ClipSynth.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.hpp"

namespace engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Rounds to the nearest sample: 0.01 s at 44100 gives 441.
size_t Count(float seconds, int rate) {
  return seconds <= 0 ? 0 : static_cast<size_t>(std::lround(seconds * static_cast<float>(rate)));
}

struct NoiseSource {
  // Must not be zero, because the shifts and xors would then give zero for ever.
  uint32_t state;
  float Next() {  // xorshift32, mapped to -1..1
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Dividing by 2^31 maps the 32-bit state to 0..2, and subtracting 1 centres it.
    return static_cast<float>(state) / 2147483648.f - 1.f;
  }
};

// One sample of a waveform at phase 0..1.
float Wave(Waveform w, double phase, NoiseSource& noise) {
  switch (w) {
    case Waveform::Sine:
      return static_cast<float>(std::sin(kTwoPi * phase));
    case Waveform::Square:
      return phase < 0.5 ? 1.f : -1.f;
    case Waveform::Triangle:
      // Rises from -1 at phase 0 through 0 at 0.25 to 1 at 0.5, then falls back.
      return static_cast<float>(1.0 - 4.0 * std::fabs(phase - 0.5));
    case Waveform::Saw:
      return static_cast<float>(2.0 * phase - 1.0);
    case Waveform::Noise:
      return noise.Next();
  }
  return 0;
}

ClipSynth::Samples Render(Waveform w, float f0, float f1, float seconds, float amplitude,
                          int rate) {
  ClipSynth::Samples out(Count(seconds, rate));
  NoiseSource noise{0x9e3779b9u};
  double phase = 0;
  size_t n = out.size();
  // The glide uses a ratio of frequencies, so both must be positive; otherwise the pitch stays at
  // f0.
  bool glide = f0 > 0 && f1 > 0 && f0 != f1;
  for (size_t i = 0; i < n; ++i) {
    double t = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0;
    // Equal times give equal ratios: a sweep from 200 to 800 Hz passes 400 Hz halfway.
    double f = glide ? f0 * std::pow(static_cast<double>(f1) / f0, t) : f0;
    out[i] = amplitude * Wave(w, phase, noise);
    // Adding up the phase keeps the wave continuous while the frequency changes; computing it from
    // time and the current frequency would make it jump.
    phase += f / rate;
    // Wave expects a phase in 0..1.
    phase -= std::floor(phase);
  }
  return out;
}

}  // namespace

ClipSynth::Samples ClipSynth::Tone(Waveform w, float frequency, float seconds, float amplitude,
                                   int rate) {
  return Render(w, frequency, frequency, seconds, amplitude, rate);
}

ClipSynth::Samples ClipSynth::Sweep(Waveform w, float fromHz, float toHz, float seconds,
                                    float amplitude, int rate) {
  return Render(w, fromHz, toHz, seconds, amplitude, rate);
}

ClipSynth::Samples ClipSynth::Noise(float seconds, float amplitude, uint32_t seed, int rate) {
  Samples out(Count(seconds, rate));
  NoiseSource noise{seed ? seed : 1u};
  for (float& s : out) s = amplitude * noise.Next();
  return out;
}

void ClipSynth::ApplyEnvelope(Samples& s, const Envelope& e, int rate) {
  if (s.empty()) return;
  float total = static_cast<float>(s.size()) / static_cast<float>(rate);
  float a = std::max(0.f, e.attack), d = std::max(0.f, e.decay), r = std::max(0.f, e.release);
  // Attack 0.1, decay 0.1 and release 0.2 on a 0.2 s sound give k = 0.5, so they shrink to 0.05,
  // 0.05 and 0.1.
  if (a + d + r > total) {
    float k = total / (a + d + r);
    a *= k;
    d *= k;
    r *= k;
  }
  float sustain = std::clamp(e.sustain, 0.f, 1.f);
  float releaseAt = total - r;
  for (size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / static_cast<float>(rate);
    // A phase of zero length never reaches its division, since its test cannot then be true.
    float level;
    if (t < a)
      level = t / a;
    else if (t < a + d)
      level = 1 - (1 - sustain) * (t - a) / d;
    else
      level = sustain;
    // Scales the level already found, so the release falls from the sustain level instead of
    // jumping to full.
    if (t >= releaseAt && r > 0) level *= std::max(0.f, (total - t) / r);
    s[i] *= level;
  }
}

// The sum is not limited and may pass ±1; MakeClip cuts it there.
ClipSynth::Samples ClipSynth::Mix(const Samples& a, const Samples& b, float gainA, float gainB) {
  Samples out(std::max(a.size(), b.size()), 0.f);
  for (size_t i = 0; i < a.size(); ++i) out[i] += a[i] * gainA;
  for (size_t i = 0; i < b.size(); ++i) out[i] += b[i] * gainB;
  return out;
}

// The two must be different vectors, as a vector cannot insert a range of itself.
void ClipSynth::Append(Samples& to, const Samples& more) {
  to.insert(to.end(), more.begin(), more.end());
}

ClipSynth::Samples ClipSynth::Silence(float seconds, int rate) {
  return Samples(Count(seconds, rate), 0.f);
}

ClipSynth::Samples ClipSynth::Sequence(const std::vector<Note>& notes, float bpm, Waveform w,
                                       const Envelope& e, float amplitude, int rate) {
  Samples out;
  // 120 bpm gives 0.5 s per beat, which is also the fallback for a tempo of zero or less.
  float beat = bpm > 0 ? 60.f / bpm : 0.5f;
  // Summed in whole samples per note start so a long loop does not drift off the beat.
  double at = 0;
  for (const Note& n : notes) {
    double next = at + n.beats * beat;
    // At 130 bpm and 44100 Hz a beat is about 20353.85 samples, so the first three one-beat notes
    // get 20354 and the fourth 20353.
    size_t len = Count(static_cast<float>(next), rate) - Count(static_cast<float>(at), rate);
    float seconds = static_cast<float>(len) / static_cast<float>(rate);
    Samples s = n.midi < 0
                    ? Silence(seconds, rate)
                    : Tone(w, MidiToFrequency(n.midi), seconds, amplitude * n.velocity, rate);
    // Going from samples to seconds and back may round differently; this restores the exact
    // length.
    s.resize(len, 0.f);
    if (n.midi >= 0) ApplyEnvelope(s, e, rate);
    Append(out, s);
    at = next;
  }
  return out;
}

float ClipSynth::MidiToFrequency(int midi) {
  // Each 12 semitones double the frequency: 81 gives 880 Hz and 57 gives 220 Hz.
  return 440.f * std::pow(2.f, static_cast<float>(midi - 69) / 12.f);
}

float ClipSynth::Peak(const Samples& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

float ClipSynth::Rms(const Samples& s) {
  if (s.empty()) return 0;
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

std::shared_ptr<AudioClip> ClipSynth::MakeClip(std::string name, Samples s, int rate) {
  for (float& v : s) v = std::clamp(v, -1.f, 1.f);
  return AudioClip::Create(std::move(name), std::move(s), rate);
}

}  // namespace engine
