/*
 * Holds the Audio id of one main voice and a list of ids for one-shots, and sends level changes to
 * all of them. An id may outlast its voice, since Audio ignores ids it no longer knows; stale
 * shots are removed when another starts or when they are counted.
 */
#include "engine/audio/AudioSource.hpp"

#include <algorithm>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixer.hpp"

namespace engine {

const AudioMixer* AudioSource::Mixer() const {
  return mixer ? mixer : &AudioMixer::Main();
}

// There is no upper limit here, because Audio caps the final gain.
float AudioSource::Level(float scale) const {
  return mute_ ? 0.f : std::max(0.f, volume_ * scale);
}

void AudioSource::set_volume(float v) {
  volume_ = std::clamp(v, 0.f, 1.f);
  Audio::SetVolume(voice_, Level(1));
  for (auto& s : shots_) Audio::SetVolume(s.id, Level(s.scale));
}

void AudioSource::set_mute(bool on) {
  mute_ = on;
  // Sends the new level to the voices; volume_ itself is unchanged, so unmuting restores it.
  set_volume(volume_);
}

void AudioSource::Play() {
  // Comes before the active check, so even a refused Play ends the old sound.
  Stop();
  if (!isActiveAndEnabled()) return;
  voice_ = Audio::Start(clip, loop, Level(1), Mixer(), outputGroup);
}

void AudioSource::Stop() {
  Audio::Stop(voice_);
  voice_ = 0;
}

void AudioSource::Pause() {
  Audio::SetPaused(voice_, true);
}

void AudioSource::UnPause() {
  Audio::SetPaused(voice_, false);
}

bool AudioSource::isPlaying() const {
  return Audio::IsPlaying(voice_);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!isActiveAndEnabled() || !oneShot) return;
  std::erase_if(shots_, [](const Shot& s) { return !Audio::Exists(s.id); });
  if (Audio::VoiceId id =
          Audio::Start(std::move(oneShot), false, Level(volumeScale), Mixer(), outputGroup))
    shots_.push_back({id, volumeScale});
}

int AudioSource::playingOneShots() const {
  std::erase_if(shots_, [](const Shot& s) { return !Audio::Exists(s.id); });
  return static_cast<int>(shots_.size());
}

float AudioSource::gain() const {
  return isPlaying() ? Audio::Gain(voice_) : 0.f;
}

void AudioSource::OnEnable() {
  // Sized once, when the source first wakes, for as many overlapping shots as the device
  // plays, so a play never allocates.
  if (shots_.capacity() < 32) shots_.reserve(32);
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  for (auto& s : shots_) Audio::Stop(s.id);
  shots_.clear();
}

// Running this after OnDisable is harmless, as voice_ is then 0 and the shot list empty.
void AudioSource::OnDestroy() {
  OnDisable();
}

}  // namespace engine
