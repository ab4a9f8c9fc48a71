/*
 * Holds mono float samples and builds, on first use, a byte copy in the open device's format for
 * SDL_mixer. Loading and playing share Convert for changes of layout or rate. DeviceChunk caches
 * the chunk and enters the clip in a static set; ReleaseDeviceChunk undoes both, called either by
 * the destructor or for every registered clip when the device closes.
 */
#include "engine/audio/AudioClip.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "engine/audio/Audio.hpp"
#include "engine/core/Log.hpp"

namespace engine {

namespace {

// Clips holding a device copy, so closing the device can drop them all.
std::set<AudioClip*>& WithChunks() {
  // These pointers do not own the clips; a clip takes itself out in ReleaseDeviceChunk, which its
  // destructor calls.
  static std::set<AudioClip*> s;
  return s;
}

// Converts between sample layouts with SDL; false when SDL cannot.
bool Convert(const uint8_t* src, size_t len, SDL_AudioFormat fromFmt, int fromCh, int fromRate,
             SDL_AudioFormat toFmt, int toCh, int toRate, std::vector<uint8_t>& out) {
  SDL_AudioCVT cvt;
  int r = SDL_BuildAudioCVT(&cvt, fromFmt, static_cast<Uint8>(fromCh), fromRate, toFmt,
                            static_cast<Uint8>(toCh), toRate);
  if (r < 0) return false;
  // SDL converts in place, so the buffer must have room for the largest intermediate size, which
  // is len times len_mult.
  out.assign(len * static_cast<size_t>(std::max(cvt.len_mult, 1)), 0);
  std::memcpy(out.data(), src, len);
  // Zero means the two layouts already match, so the copied bytes are the result.
  if (r == 0) {
    out.resize(len);
    return true;
  }
  cvt.buf = out.data();
  cvt.len = static_cast<int>(len);
  if (SDL_ConvertAudio(&cvt) != 0) return false;
  // The result can be shorter than the working buffer; len_cvt is its real size in bytes.
  out.resize(static_cast<size_t>(cvt.len_cvt));
  return true;
}

}  // namespace

// A rate of at least 1 keeps length() from dividing by zero.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(std::max(sampleRate, 1)) {}

AudioClip::~AudioClip() {
  ReleaseDeviceChunk();
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples,
                                             int sampleRate) {
  return std::make_shared<AudioClip>(std::move(name), std::move(samples), sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
  SDL_AudioSpec wavFormat;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV(path.c_str(), &wavFormat, &buf, &len)) {
    Debug::LogWarning("cannot read sound '" + path + "': " + SDL_GetError());
    return nullptr;
  }
  std::vector<uint8_t> f32;
  // Only the sample format and channel count change here. The file's own rate is kept, and
  // DeviceChunk resamples if the device needs another.
  bool ok = Convert(buf, len, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS, 1,
                    wavFormat.freq, f32);
  // Freed before the result is checked, so the failure path releases it too.
  SDL_FreeWAV(buf);
  if (!ok) {
    Debug::LogWarning("cannot convert sound '" + path + "'");
    return nullptr;
  }
  std::vector<float> samples(f32.size() / sizeof(float));
  std::memcpy(samples.data(), f32.data(), samples.size() * sizeof(float));
  return Create(path, std::move(samples), wavFormat.freq);
}

float AudioClip::length() const {
  return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_);
}

void* AudioClip::DeviceChunk() {
  // Returns the cached chunk if there is one, and null when the device is closed or the clip is
  // empty.
  if (chunk_ || !Audio::IsOpen() || samples_.empty()) return chunk_;
  int freq = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&freq, &format, &channels)) return nullptr;
  if (format == AUDIO_S16SYS && freq == sampleRate_ && channels >= 1) {
    // The usual case: same rate, 16-bit: one pass instead of SDL's general converter,
    // which matters for half-minute music loops.
    deviceBytes_.resize(samples_.size() * static_cast<size_t>(channels) * sizeof(int16_t));
    auto* out = reinterpret_cast<int16_t*>(deviceBytes_.data());
    for (float v : samples_) {
      // Clamping first keeps loud samples from overflowing 16 bits: 1.0 becomes 32767, and 1.5
      // does too.
      auto q = static_cast<int16_t>(std::lrintf(std::clamp(v, -1.f, 1.f) * 32767.f));
      // The mono value is repeated for each channel, so all of them play the same sound.
      for (int c = 0; c < channels; ++c) *out++ = q;
    }
  } else {
    const auto* src = reinterpret_cast<const uint8_t*>(samples_.data());
    if (!Convert(src, samples_.size() * sizeof(float), AUDIO_F32SYS, 1, sampleRate_, format,
                 channels, freq, deviceBytes_))
      return nullptr;
  }
  // SDL_mixer does not copy these bytes. The chunk points into deviceBytes_, which must not be
  // resized or freed until the chunk is.
  chunk_ = Mix_QuickLoad_RAW(deviceBytes_.data(), static_cast<Uint32>(deviceBytes_.size()));
  if (chunk_) WithChunks().insert(this);
  return chunk_;
}

void AudioClip::ReleaseDeviceChunk() {
  if (!chunk_) return;
  auto* chunk = static_cast<Mix_Chunk*>(chunk_);
  if (Audio::IsOpen()) {
    // Mixing must never read a freed buffer.
    int n = Mix_AllocateChannels(-1);
    for (int ch = 0; ch < n; ++ch)
      if (Mix_GetChunk(ch) == chunk && Mix_Playing(ch)) Mix_HaltChannel(ch);
  }
  // For a chunk made by Mix_QuickLoad_RAW this frees only the chunk itself; the sample bytes
  // belong to deviceBytes_ and are dropped next.
  Mix_FreeChunk(chunk);
  chunk_ = nullptr;
  deviceBytes_.clear();
  deviceBytes_.shrink_to_fit();
  WithChunks().erase(this);
}

}  // namespace engine

namespace engine::detail {
// Closing the device drops every device copy first.
void ReleaseAllClipChunks() {
  // Each release erases its clip from the set, which would invalidate the iterator of a loop over
  // the set itself.
  auto copy = WithChunks();
  for (AudioClip* c : copy) c->ReleaseDeviceChunk();
}
}  // namespace engine::detail
