#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioClip;
class AudioMixer;

/// The audio device and the voices playing on it. Without a device (no sound card,
/// start-up failure) everything still runs: voices are tracked by the clock, silently.
class Audio {
 public:
  /// Opens the device; headless uses SDL's dummy driver. Returns whether a device opened.
  static bool Init(bool headless);
  static void Quit();
  static bool IsOpen();

  // Voice handling for AudioSource (engine-internal).
  using VoiceId = uint64_t;
  static VoiceId Start(std::shared_ptr<AudioClip> clip, bool loop, float volume,
                       const AudioMixer* mixer, std::string group);
  static void Stop(VoiceId id);
  static void SetPaused(VoiceId id, bool paused);
  static void SetVolume(VoiceId id, float volume);
  /// Sounding now (false once finished, stopped or while paused).
  static bool IsPlaying(VoiceId id);
  /// Whether the voice still exists (playing or paused).
  static bool Exists(VoiceId id);
  /// Amplitude factor the voice gets: its volume times its mixer groups' gains.
  static float Gain(VoiceId id);
  /// Applies changed mixer levels to every voice.
  static void RefreshVolumes();
  static int VoiceCount();
};

}  // namespace engine
