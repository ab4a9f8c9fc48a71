#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

/// Attack, decay and release in seconds; sustain as a level 0..1.
struct Envelope {
  float attack = 0.01f;
  float decay = 0.05f;
  float sustain = 0.8f;
  float release = 0.05f;
};

/// One note of a sequence: MIDI number (69 = A4 = 440 Hz, negative = rest) and length in beats.
struct Note {
  int midi = 69;
  float beats = 1;
  float velocity = 1;
};

/// Makes sounds in code, so the game needs no audio files: tones, sweeps, noise,
/// envelopes, note sequences and mixes, as mono float samples.
class ClipSynth {
 public:
  static constexpr int kSampleRate = 44100;
  using Samples = std::vector<float>;

  static Samples Tone(Waveform w, float frequency, float seconds, float amplitude = 0.5f,
                      int rate = kSampleRate);
  /// Frequency glides from `fromHz` to `toHz` over the sound (exponentially, as the ear hears).
  static Samples Sweep(Waveform w, float fromHz, float toHz, float seconds, float amplitude = 0.5f,
                       int rate = kSampleRate);
  static Samples Noise(float seconds, float amplitude = 0.5f, uint32_t seed = 1,
                       int rate = kSampleRate);
  /// Shapes the loudness; the release ends with the sound. Phases too long for the sound
  /// are shortened in proportion.
  static void ApplyEnvelope(Samples& s, const Envelope& e, int rate = kSampleRate);
  /// Sum of two sounds, as long as the longer one.
  static Samples Mix(const Samples& a, const Samples& b, float gainA = 1, float gainB = 1);
  static void Append(Samples& to, const Samples& more);
  static Samples Silence(float seconds, int rate = kSampleRate);
  /// Notes played one after another at `bpm` beats per minute, each with the envelope.
  static Samples Sequence(const std::vector<Note>& notes, float bpm, Waveform w, const Envelope& e,
                          float amplitude = 0.4f, int rate = kSampleRate);
  static float MidiToFrequency(int midi);
  static float Peak(const Samples& s);
  static float Rms(const Samples& s);
  /// Wraps samples in a clip, limiting them to −1..1.
  static std::shared_ptr<AudioClip> MakeClip(std::string name, Samples s, int rate = kSampleRate);
};

}  // namespace engine
