/*
 * Mixes every track's notes into one buffer at their beat positions, adds the echo, and folds the
 * tail back onto the start. Tracks and echo settings must be in place before Render, which changes
 * no member and so can be repeated.
 */
#include "engine/audio/Sequencer.hpp"

#include <cmath>

namespace engine::synth {

void Sequencer::AddTrack(std::vector<SeqNote> notes, Instrument instrument, float gain) {
  tracks_.push_back({std::move(notes), std::move(instrument), gain});
}

void Sequencer::SetEcho(float delayBeats, float feedback, float wet) {
  echoBeats_ = delayBeats;
  echoFeedback_ = feedback;
  echoWet_ = wet;
}

Samples Sequencer::Render() const {
  const size_t loop = loopSamples();
  Samples out(loop + SamplesFor(4), 0.f);  // room for tails, folded back below
  const float spb = secondsPerBeat();
  for (const Track& track : tracks_) {
    // Calling an empty std::function would throw.
    if (!track.instrument.render) continue;
    // One cache per track, since the key does not name the instrument.
    std::map<std::pair<int, size_t>, Samples> cache;
    for (const SeqNote& n : track.notes) {
      size_t at = SamplesFor(n.beat * spb);
      float seconds = n.beats * spb;
      float hz = MidiHz(n.midi);
      if (!track.instrument.cache) {
        Samples one;
        track.instrument.render(one, 0, hz, seconds);
        AddSamples(out, at, one, track.gain * n.velocity);
        continue;
      }
      // Whole numbers make a dependable key: pitch 60.5 becomes 6050.
      auto key = std::make_pair(static_cast<int>(std::lround(n.midi * 100)), SamplesFor(seconds));
      auto it = cache.find(key);
      if (it == cache.end()) {
        Samples one;
        track.instrument.render(one, 0, hz, seconds);
        it = cache.emplace(key, std::move(one)).first;
      }
      // Velocity is applied here, so loud and soft notes can share one rendering.
      AddSamples(out, at, it->second, track.gain * n.velocity);
    }
  }
  // Must precede folding, so echoes past the end wrap too.
  if (echoBeats_ > 0) Echo(out, echoBeats_ * spb, echoFeedback_, echoWet_);
  FoldLoop(out, loop);
  return out;
}

}  // namespace engine::synth
