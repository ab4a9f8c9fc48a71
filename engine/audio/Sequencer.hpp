#pragma once
// Renders a looping piece of music from note lists. Each instrument renders a note of a
// given pitch and length once; repeats of it are added from that copy, so a half-minute
// piece costs a few milliseconds. Sound ringing past the end wraps onto the start, so the
// loop has no seam.
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "engine/audio/SynthKit.hpp"

namespace engine::synth {

struct SeqNote {
  float beat = 0;   // start, in beats from the start of the piece
  float beats = 1;  // held length
  float midi = 60;  // pitch (drums ignore it)
  float velocity = 1;
};

struct Instrument {
  /// Adds one note at velocity 1 into `out` at `at`: pitch in Hz, held length in seconds.
  std::function<void(Samples& out, size_t at, float hz, float seconds)> render;
  /// Notes of equal pitch and length share one rendering.
  bool cache = true;
};

class Sequencer {
 public:
  Sequencer(float bpm, float beats) : bpm_(bpm), beats_(beats) {}

  float secondsPerBeat() const { return 60.f / bpm_; }
  size_t loopSamples() const { return SamplesFor(beats_ * secondsPerBeat()); }

  void AddTrack(std::vector<SeqNote> notes, Instrument instrument, float gain);
  /// An echo over the whole mix, `delayBeats` behind; it wraps round the loop too.
  void SetEcho(float delayBeats, float feedback, float wet);
  /// The whole loop, mixed and folded.
  Samples Render() const;

 private:
  struct Track {
    std::vector<SeqNote> notes;
    Instrument instrument;
    float gain;
  };
  float bpm_, beats_;
  float echoBeats_ = 0, echoFeedback_ = 0, echoWet_ = 0;
  std::vector<Track> tracks_;
};

}  // namespace engine::synth
