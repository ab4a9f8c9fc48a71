/*
 * Keeps named groups and a map from parameter names to decibels, and turns them into a linear gain
 * by walking from a group up through its parents. Changes to levels or ducks end in
 * Audio::RefreshVolumes, which reads GroupGain again for the voices already playing.
 */
#include "engine/audio/AudioMixer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.hpp"

namespace engine {

AudioMixer& AudioMixer::Main() {
  static AudioMixer m = [] {
    AudioMixer x;
    x.AddGroup("Master", "", "audioTrans");
    x.AddGroup("Music", "Master", "audioBGM");
    x.AddGroup("Effects", "Master", "audioSE");
    return x;
  }();
  return m;
}

void AudioMixer::AddGroup(std::string name, std::string parent, std::string parameter) {
  // An existing level is left as it is, so groups may share a parameter.
  if (!parameter.empty()) levels_.emplace(parameter, 0.f);
  groups_.push_back({std::move(name), std::move(parent), std::move(parameter)});
}

bool AudioMixer::HasGroup(const std::string& name) const {
  return Find(name) != nullptr;
}

const AudioMixer::Group* AudioMixer::Find(const std::string& name) const {
  for (auto& g : groups_)
    if (g.name == name) return &g;
  return nullptr;
}

bool AudioMixer::SetFloat(const std::string& parameter, float decibels) {
  auto it = levels_.find(parameter);
  if (it == levels_.end()) return false;
  // A damaged value must not push the output out of range.
  it->second =
      std::isfinite(decibels) ? std::clamp(decibels, kMinDecibels, kMaxDecibels) : kMinDecibels;
  Audio::RefreshVolumes();
  return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& decibels) const {
  auto it = levels_.find(parameter);
  if (it == levels_.end()) return false;
  decibels = it->second;
  return true;
}

float AudioMixer::GetFloat(const std::string& parameter) const {
  float v = 0;
  GetFloat(parameter, v);
  return v;
}

void AudioMixer::ResetLevels() {
  // Only the levels are reset; ducks stay in force.
  for (auto& [name, level] : levels_) level = 0;
  Audio::RefreshVolumes();
}

// With Music and Master both at -20 dB and no ducking, Music gets 0.1 × 0.1 = 0.01.
float AudioMixer::GroupGain(const std::string& group) const {
  float gain = 1;
  const Group* g = Find(group);
  // The depth guard keeps a badly built parent chain from looping.
  for (int depth = 0; g && depth < 16; ++depth) {
    // The lookup cannot fail, because AddGroup enters every non-empty parameter in levels_.
    if (!g->parameter.empty()) gain *= DecibelsToGain(levels_.at(g->parameter));
    gain *= g->duck;
    g = g->parent.empty() ? nullptr : Find(g->parent);
  }
  return gain;
}

// A gain that is not finite mutes the group, and a duck can lower the level but not raise it.
void AudioMixer::SetDuck(const std::string& group, float gain) {
  for (auto& g : groups_)
    if (g.name == group) g.duck = std::isfinite(gain) ? std::clamp(gain, 0.f, 1.f) : 0.f;
  Audio::RefreshVolumes();
}

float AudioMixer::duck(const std::string& group) const {
  const Group* g = Find(group);
  return g ? g->duck : 1.f;
}

// -20 dB gives 0.1 and +20 dB gives 10, while the bottom of the range gives exactly 0 instead of
// 0.0001.
float AudioMixer::DecibelsToGain(float decibels) {
  if (decibels <= kMinDecibels) return 0;
  return std::pow(10.f, decibels / 20.f);
}

float AudioMixer::GainToDecibels(float gain) {
  // 1e-4 is the gain at -80 dB; stopping here also keeps zero and negative gains away from the
  // logarithm.
  if (gain <= 1e-4f) return kMinDecibels;
  return std::max(kMinDecibels, 20.f * std::log10(gain));
}

}  // namespace engine
