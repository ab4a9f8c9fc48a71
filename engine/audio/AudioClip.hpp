#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A sound held in memory as mono float samples (−1..1). The device copy is made the
/// first time it plays.
class AudioClip {
 public:
  AudioClip(std::string name, std::vector<float> samples, int sampleRate);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples,
                                           int sampleRate);
  /// Reads a WAV file (any layout SDL understands) into a mono clip; null on failure.
  static std::shared_ptr<AudioClip> LoadWav(const std::string& path);

  const std::string& name() const { return name_; }
  int frequency() const { return sampleRate_; }
  size_t samples() const { return samples_.size(); }
  /// Seconds.
  float length() const;
  const std::vector<float>& data() const { return samples_; }

  /// The clip converted for the open device (engine-internal; null without a device).
  void* DeviceChunk();
  /// Drops the device copy (the device is closing).
  void ReleaseDeviceChunk();

 private:
  std::string name_;
  std::vector<float> samples_;
  int sampleRate_;
  std::vector<uint8_t> deviceBytes_;
  void* chunk_ = nullptr;
};

}  // namespace engine
