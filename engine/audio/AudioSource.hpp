#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/core/Component.hpp"

namespace engine {

class AudioClip;
class AudioMixer;

/// Plays a clip (looping music, say) and overlapping one-shot effects through a mixer
/// group. Stops when switched off.
class AudioSource final : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  bool playOnAwake = false;
  /// Mixer group the sound goes through ("Music", "Effects"); empty plays at full level.
  std::string outputGroup;
  const AudioMixer* mixer = nullptr;  // null: AudioMixer::Main()

  float volume() const { return volume_; }
  void set_volume(float v);
  bool mute() const { return mute_; }
  void set_mute(bool on);

  /// Plays `clip` from its start, replacing what this source played before.
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const;
  /// Plays a clip once on top of everything else; volumeScale multiplies the volume.
  void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
  /// One-shots of this source still sounding.
  int playingOneShots() const;
  /// Amplitude factor of the main sound (volume × group gains), 0 when not playing.
  float gain() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  float Level(float scale) const;
  const AudioMixer* Mixer() const;
  float volume_ = 1;
  bool mute_ = false;
  Audio::VoiceId voice_ = 0;
  struct Shot {
    Audio::VoiceId id;
    float scale;
  };
  mutable std::vector<Shot> shots_;
};

}  // namespace engine
