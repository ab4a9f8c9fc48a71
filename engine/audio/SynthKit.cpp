/*
 * Builds sounds in float buffers: the Add functions mix a tone, noise, a plucked string or another
 * buffer on top of what is there, and the rest work on a buffer in place. AddTone and AddNoise
 * turn seconds into a sample count, grow the buffer, fetch an envelope curve, then run one loop
 * that multiplies source, gain and envelope. Layers simply sum and may pass 1, so Normalize or
 * SoftClip belongs after the last layer.
 */
#include "engine/audio/SynthKit.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::synth {

namespace {

constexpr int kTableBits = 14;
constexpr int kTableSize = 1 << kTableBits;

// The one extra entry closes the period, so Sin can interpolate in the last cell: i = 16383 still
// has a right neighbour.
const std::array<float, kTableSize + 1>& SineTable() {
  static const auto table = [] {
    std::array<float, kTableSize + 1> t{};
    for (int i = 0; i <= kTableSize; ++i)
      t[static_cast<size_t>(i)] = static_cast<float>(std::sin(6.283185307179586 * i / kTableSize));
    return t;
  }();
  return table;
}

// Xorshift noise in -1..1. A state of zero would stay zero forever, so callers replace a zero seed
// with 1.
struct Rng {
  uint32_t s;
  float Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(s) * (2.f / 4294967296.f) - 1.f;
  }
};

// Weight c for the filter step y += (x - y) * c. A cutoff of 0 or below gives 1, which passes the
// input through; 1000 Hz gives about 0.133.
float OnePoleCoeff(float hz) {
  if (hz <= 0) return 1;
  return 1 - std::exp(-6.2831853f * hz / kRate);
}

}  // namespace

float Sin(float turns) {
  const auto& t = SineTable();
  float x = (turns - std::floor(turns)) * kTableSize;
  int i = static_cast<int>(x);
  float f = x - static_cast<float>(i);
  return t[static_cast<size_t>(i)] +
         (t[static_cast<size_t>(i) + 1] - t[static_cast<size_t>(i)]) * f;
}

size_t SamplesFor(float seconds) {
  return seconds <= 0 ? 0 : static_cast<size_t>(seconds * kRate + 0.5f);
}

// Growing may move the data, so callers take pointers into the buffer only after this call. A
// longer buffer is never cut.
void Reserve(Samples& out, size_t n) {
  if (out.size() < n) out.resize(n, 0.f);
}

float MidiHz(float midi) {
  return 440.f * std::exp2((midi - 69.f) / 12.f);
}

namespace {

constexpr float kTurn = 4294967296.f;  // one period in fixed-point phase

// Table sine of a 32-bit phase; the table is fine enough that the nearest entry will do
// (its error sits below -80 dB).
inline float SinFixed(uint32_t phase) {
  static const float* table = SineTable().data();
  // Adds half a table step before the shift to round to the nearest entry. Near the end of the
  // period the sum wraps around and lands on entry 0.
  return table[(phase + (1u << (31 - kTableBits))) >> (32 - kTableBits)];
}

template <Shape S>
inline float Wave(uint32_t phase) {
  if constexpr (S == Shape::Sine) {
    return SinFixed(phase);
  } else if constexpr (S == Shape::Saw) {
    // Flipping the top bit makes phase 0 the lowest signed value, so the ramp starts at -1 and
    // crosses 0 at half a period.
    return static_cast<float>(static_cast<int32_t>(phase ^ 0x80000000u)) * (1.f / 2147483648.f);
  } else if constexpr (S == Shape::Triangle) {
    float saw = static_cast<float>(static_cast<int32_t>(phase)) * (1.f / 2147483648.f);  // -1..1
    return 1 - 2 * std::fabs(saw);
  } else if constexpr (S == Shape::Square) {
    return phase < 0x80000000u ? 0.8f : -0.8f;
  } else {
    return phase < 0x40000000u ? 0.8f : -0.8f;
  }
}

// The envelope of `n` samples, written into a reused buffer piece by piece (no branch
// per sample): attack ramp, exponential fall towards the sustain level, release ramp.
const float* EnvelopeCurve(const Env& e, size_t n) {
  // The returned pointer lasts only until the next call on the same thread, which overwrites or
  // reallocates the buffer.
  thread_local std::vector<float> curve;
  if (curve.size() < n) curve.resize(n);
  float* c = curve.data();
  // Release is served first and attack gets what is left. With the default times, a 0.01 s sound
  // has 441 samples, release claims all of them and attack gets none.
  size_t release = std::min(SamplesFor(e.release), n);
  size_t attack = std::min(SamplesFor(e.attack), n - release);
  const float sustain = std::clamp(e.sustain, 0.f, 1.f);
  const float fall = e.decay > 0 ? std::exp(-1.f / (e.decay * kRate)) : 0.f;
  // Dividing by attack + 1 leaves the peak to the first sample of the fall: an attack of 3 gives
  // 0.25, 0.5, 0.75, then 1.
  const float step = 1.f / static_cast<float>(attack + 1);
  for (size_t i = 0; i < attack; ++i) c[i] = static_cast<float>(i + 1) * step;
  // The fall in blocks of eight lanes, so it is not one long chain of multiplications.
  float lanes[8];
  lanes[0] = 1;
  // Lane k holds fall to the power k, and `above` carries the power reached at the start of a
  // block. A decay of 0 makes fall 0, so the level is 1 for one sample and then sustain.
  for (int k = 1; k < 8; ++k) lanes[k] = lanes[k - 1] * fall;
  const float fall8 = lanes[7] * fall;
  const float span = 1 - sustain;
  float above = 1;
  size_t i = attack;
  for (; i + 8 <= n; i += 8) {
    for (int k = 0; k < 8; ++k) c[i + static_cast<size_t>(k)] = sustain + span * above * lanes[k];
    above *= fall8;
    if (above < 1e-12f) above = 0;  // never into denormals, which are slow
  }
  for (int k = 0; i < n; ++i, ++k) c[i] = sustain + span * above * lanes[k];
  const float rstep = release > 0 ? 1.f / static_cast<float>(release) : 0.f;
  // Counts back from the end and scales the curve already written there. A release of 4 multiplies
  // by 1, 0.75, 0.5 and 0.25, so the last factor is not zero.
  for (size_t k = 0; k < release; ++k) c[n - 1 - k] *= static_cast<float>(k + 1) * rstep;
  return c;
}

template <Shape S, bool FM, bool VIB, bool LP>
void ToneLoop(float* dst, const float* env, size_t n, const Tone& t) {
  float inc = std::min(t.hz / kRate, 0.49f) * kTurn;
  // The nth root of the pitch ratio, so n multiplications lead from hz to toHz. The division needs
  // hz above 0, which AddTone checks.
  const float glide = t.toHz > 0 ? std::pow(t.toHz / t.hz, 1.f / static_cast<float>(n)) : 1.f;
  const bool glides = glide != 1.f;
  uint32_t incFixed = static_cast<uint32_t>(inc);
  uint32_t modIncFixed = static_cast<uint32_t>(std::min(inc * t.fmRatio, kTurn * 0.49f));
  uint32_t phase = 0, modPhase = 0, vibPhase = 0;
  const uint32_t vibInc = static_cast<uint32_t>(t.vibratoHz / kRate * kTurn);
  float index = t.fmIndex * (kTurn / 6.2831853f);  // radians as fixed-point phase
  const float indexFall = t.fmIndexDecay > 0 ? std::exp(-1.f / (t.fmIndexDecay * kRate)) : 1.f;
  const float lp = OnePoleCoeff(t.lowpassHz);
  const float gain = t.gain;
  float y = 0;
  for (size_t i = 0; i < n; ++i) {
    // Modulation shifts only this copy, so it never builds up in the running phase.
    uint32_t p = phase;
    if constexpr (FM) {
      p += static_cast<uint32_t>(static_cast<int32_t>(index * SinFixed(modPhase)));
      modPhase += modIncFixed;
      index *= indexFall;
      if (index < 1e-3f) index = 0;  // far below any audible change, and no denormals
    }
    float v = Wave<S>(p);
    if constexpr (LP) {
      y += (v - y) * lp;
      v = y;
    }
    dst[i] += v * gain * env[i];
    if constexpr (VIB) {
      phase += static_cast<uint32_t>(inc * (1 + t.vibratoDepth * SinFixed(vibPhase)));
      vibPhase += vibInc;
    } else {
      phase += incFixed;
    }
    if (glides) {
      inc = std::min(inc * glide, kTurn * 0.49f);
      incFixed = static_cast<uint32_t>(inc);
      if constexpr (FM)
        modIncFixed = static_cast<uint32_t>(std::min(inc * t.fmRatio, kTurn * 0.49f));
    }
  }
}

template <Shape S>
void ToneShape(float* dst, const float* env, size_t n, const Tone& t, bool fm, bool vib, bool lp) {
  // Every combination gets its own loop, so the common plain tone pays for nothing.
  int k = (fm ? 4 : 0) | (vib ? 2 : 0) | (lp ? 1 : 0);
  switch (k) {
    case 0:
      return ToneLoop<S, false, false, false>(dst, env, n, t);
    case 1:
      return ToneLoop<S, false, false, true>(dst, env, n, t);
    case 2:
      return ToneLoop<S, false, true, false>(dst, env, n, t);
    case 3:
      return ToneLoop<S, false, true, true>(dst, env, n, t);
    case 4:
      return ToneLoop<S, true, false, false>(dst, env, n, t);
    case 5:
      return ToneLoop<S, true, false, true>(dst, env, n, t);
    case 6:
      return ToneLoop<S, true, true, false>(dst, env, n, t);
    default:
      return ToneLoop<S, true, true, true>(dst, env, n, t);
  }
}

}  // namespace

void AddTone(Samples& out, size_t at, const Tone& t) {
  size_t n = SamplesFor(t.seconds);
  if (n == 0 || t.hz <= 0) return;
  Reserve(out, at + n);
  const float* env = EnvelopeCurve(t.env, n);
  const bool fm = t.fmRatio > 0 && t.fmIndex > 0;
  const bool vib = t.vibratoHz > 0 && t.vibratoDepth > 0;
  const bool lp = t.lowpassHz > 0;
  float* dst = out.data() + at;
  switch (t.shape) {
    case Shape::Sine:
      return ToneShape<Shape::Sine>(dst, env, n, t, fm, vib, lp);
    case Shape::Triangle:
      return ToneShape<Shape::Triangle>(dst, env, n, t, fm, vib, lp);
    case Shape::Square:
      return ToneShape<Shape::Square>(dst, env, n, t, fm, vib, lp);
    case Shape::Saw:
      return ToneShape<Shape::Saw>(dst, env, n, t, fm, vib, lp);
    case Shape::Pulse25:
      return ToneShape<Shape::Pulse25>(dst, env, n, t, fm, vib, lp);
  }
}

void AddNoise(Samples& out, size_t at, const Noise& nz) {
  size_t n = SamplesFor(nz.seconds);
  if (n == 0) return;
  Reserve(out, at + n);
  const float* env = EnvelopeCurve(nz.env, n);
  Rng rng{nz.seed ? nz.seed : 1u};
  float lp = OnePoleCoeff(nz.lowpassHz);
  float lpGlide = 1;
  // The glide multiplies the filter weight, not the cutoff in Hz. Without a starting low-pass the
  // noise stays unfiltered and the target is ignored.
  if (nz.toLowpassHz > 0 && nz.lowpassHz > 0) {
    float to = OnePoleCoeff(nz.toLowpassHz);
    lpGlide = std::pow(to / lp, 1.f / static_cast<float>(n));
  }
  float hp = nz.highpassHz > 0 ? OnePoleCoeff(nz.highpassHz) : 0;
  float low = 0, hpLow = 0;
  float* dst = out.data() + at;
  for (size_t i = 0; i < n; ++i) {
    float v = rng.Next();
    low += (v - low) * lp;
    lp = std::min(1.f, lp * lpGlide);
    float s = low;
    if (hp > 0) {
      hpLow += (s - hpLow) * hp;
      s -= hpLow;
    }
    dst[i] += s * nz.gain * env[i];
  }
}

void AddPluck(Samples& out, size_t at, float hz, float seconds, float gain, float damping,
              float brightness, uint32_t seed) {
  size_t n = SamplesFor(seconds);
  if (n == 0 || hz <= 0) return;
  Reserve(out, at + n);
  // One period of the string in samples: 441 Hz gives 100. At least 2, so that each sample has a
  // different neighbour to average with.
  size_t period = std::max<size_t>(2, static_cast<size_t>(kRate / hz + 0.5f));
  // The delay line lives on the stack for every audible pitch (down to about 22 Hz).
  constexpr size_t kMaxPeriod = 2048;
  period = std::min(period, kMaxPeriod);
  std::array<float, kMaxPeriod> line{};
  Rng rng{seed ? seed : 1u};
  float smooth = 0;
  float b = std::clamp(brightness, 0.f, 1.f);
  for (size_t i = 0; i < period; ++i) {
    float v = rng.Next();
    smooth += (v - smooth) * (0.2f + 0.8f * b);
    line[i] = smooth;
  }
  // Half for the average of two samples, less a small loss: 0.5 at damping 0, 0.49 at damping 1.
  float keep = 0.5f * (1.f - 0.02f * std::clamp(damping, 0.f, 1.f));
  size_t release = std::min(n, SamplesFor(0.02f));
  float* dst = out.data() + at;
  size_t pos = 0;
  for (size_t i = 0; i < n; ++i) {
    size_t next = pos + 1 == period ? 0 : pos + 1;
    float v = line[pos];
    // Averaging neighbours on every round wears down the high partials first, so the string dulls
    // as it rings.
    line[pos] = (v + line[next]) * keep;
    float level = n - i <= release ? static_cast<float>(n - i) / static_cast<float>(release) : 1.f;
    dst[i] += v * gain * level;
    pos = next;
  }
}

void AddSamples(Samples& out, size_t at, const Samples& src, float gain) {
  if (src.empty()) return;
  Reserve(out, at + src.size());
  float* dst = out.data() + at;
  const float* s = src.data();
  for (size_t i = 0, n = src.size(); i < n; ++i) dst[i] += s[i] * gain;
}

void Echo(Samples& s, float delaySeconds, float feedback, float wet) {
  size_t d = SamplesFor(delaySeconds);
  if (d == 0 || d >= s.size()) return;
  // In place: each sample picks up the already echoed sample one delay back.
  float fb = std::clamp(feedback, 0.f, 0.95f);
  // Each repeat is scaled by fb * wet: with both at 0.5 the repeats come at 0.25, then 0.0625. The
  // buffer is not extended, so repeats past its end are lost.
  for (size_t i = d; i < s.size(); ++i) s[i] += s[i - d] * fb * wet;
}

void Normalize(Samples& s, float peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  if (m <= 0) return;
  float k = peak / m;
  for (float& v : s) v *= k;
}

void SoftClip(Samples& s) {
  for (float& v : s) {
    // The curve reaches exactly 1 at x = 3 (3 * 36 / 108) and would climb past it beyond, hence
    // the clamp first.
    float x = std::clamp(v, -3.f, 3.f);
    v = x * (27 + x * x) / (27 + 9 * x * x);
  }
}

void FoldLoop(Samples& s, size_t loopLength) {
  if (s.size() <= loopLength || loopLength == 0) return;
  // The modulo lets a tail longer than one loop wrap repeatedly: with a loop of 100, sample 230 is
  // added to sample 30.
  for (size_t i = loopLength; i < s.size(); ++i) s[(i - loopLength) % loopLength] += s[i];
  s.resize(loopLength);
}

}  // namespace engine::synth
