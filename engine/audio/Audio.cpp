/*
 * Keeps the list of sounding voices in one shared state and plays them on SDL_mixer channels.
 * Start adds a voice and returns the id by which the other calls find it; voices that have ended
 * are dropped only when a later call prunes the list. With no device open, a voice has channel -1
 * and its end is worked out from unscaled time. Init must succeed before anything is heard, and
 * Quit resets the state so that Init can run again.
 */
#include "engine/audio/Audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

namespace engine {

namespace detail {
void ReleaseAllClipChunks();
}

namespace {

constexpr int kChannels = 32;

struct Voice {
  Audio::VoiceId id;
  std::shared_ptr<AudioClip> clip;  // kept alive while it sounds
  bool loop;
  float volume;
  // Not owned. GainOf reads it on each volume change, so the mixer must outlive the voice.
  const AudioMixer* mixer;
  std::string group;
  int channel = -1;  // -1 without a device
  bool paused = false;
  double startedAt = 0;  // clock-tracked playback without a device
  double pausedAt = 0;
};

// After a failed start, initialized is true while open stays false; ownsSubsystem records whether
// Quit has to shut SDL audio down.
struct State {
  bool initialized = false;
  bool open = false;
  bool ownsSubsystem = false;
  Audio::VoiceId nextId = 1;
  std::vector<Voice> voices;
};

State& S() {
  static State s;
  return s;
}

// Volume 0.5 in a group with gain 0.5 gives 0.25, which ApplyVolume turns into 32 of SDL_mixer's
// 128 steps. Products above 1 are cut to full level.
float GainOf(const Voice& v) {
  float g = v.volume * (v.mixer ? v.mixer->GroupGain(v.group) : 1.f);
  return std::clamp(g, 0.f, 1.f);
}

void ApplyVolume(const Voice& v) {
  if (v.channel >= 0)
    Mix_Volume(v.channel, static_cast<int>(std::lround(GainOf(v) * MIX_MAX_VOLUME)));
}

bool Finished(const Voice& v) {
  if (v.channel >= 0) {
    // The channel may have been taken over by another voice.
    void* chunk = v.clip->DeviceChunk();
    // Mix_Playing also counts paused channels, so pausing a voice does not get it pruned.
    return !Mix_Playing(v.channel) || Mix_GetChunk(v.channel) != chunk;
  }
  // Without a device, a loop never ends and a paused voice waits. Otherwise a 2 s clip started at
  // time 10 is finished from time 12 on.
  if (v.loop || v.paused) return false;
  return Time::unscaledTime - v.startedAt >= v.clip->length();
}

void Prune() {
  std::erase_if(S().voices, [](const Voice& v) { return Finished(v); });
}

// Prunes first, so a voice it returns had not finished. The pointer holds only until the voice
// list next changes.
Voice* Find(Audio::VoiceId id) {
  if (id == 0) return nullptr;
  Prune();
  for (auto& v : S().voices)
    if (v.id == id) return &v;
  return nullptr;
}

}  // namespace

bool Audio::Init(bool headless) {
  State& s = S();
  // A repeated call returns the first result; after a failure the device is not tried again until
  // Quit clears the flag.
  if (s.initialized) return s.open;
  s.initialized = true;
  // SDL picks its driver when the subsystem starts, so this has to come first.
  if (headless) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Debug::LogWarning(std::string("no audio device, playing silently: ") + SDL_GetError());
      return false;
    }
    s.ownsSubsystem = true;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Debug::LogWarning(std::string("cannot open audio, playing silently: ") + Mix_GetError());
    // Undone only if it was started here; otherwise another user of SDL audio would lose it.
    if (s.ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.ownsSubsystem = false;
    return false;
  }
  Mix_AllocateChannels(kChannels);
  // Room for every channel's voice and more, so starting a sound never allocates.
  s.voices.reserve(kChannels * 2);
  s.open = true;
  return true;
}

void Audio::Quit() {
  State& s = S();
  if (s.open) {
    Mix_HaltChannel(-1);
    // This may drop the last reference to a clip, whose destructor then frees its chunk while the
    // device is still open.
    s.voices.clear();
    detail::ReleaseAllClipChunks();
    Mix_CloseAudio();
    s.open = false;
  }
  // Voices tracked by the clock exist without an open device, so they are cleared here as well.
  s.voices.clear();
  if (s.ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  s.ownsSubsystem = false;
  s.initialized = false;
}

bool Audio::IsOpen() {
  return S().open;
}

Audio::VoiceId Audio::Start(std::shared_ptr<AudioClip> clip, bool loop, float volume,
                            const AudioMixer* mixer, std::string group) {
  // Id 0 means no voice was started; real ids count up from 1.
  if (!clip || clip->samples() == 0) return 0;
  Prune();
  State& s = S();
  Voice v{s.nextId++, std::move(clip), loop, volume, mixer, std::move(group)};
  v.startedAt = Time::unscaledTime;
  if (s.open) {
    auto* chunk = static_cast<Mix_Chunk*>(v.clip->DeviceChunk());
    if (!chunk) return 0;
    // Silence first, so the sound never starts a buffer too loud.
    int ch = Mix_GroupAvailable(-1);
    if (ch < 0) return 0;  // every channel busy: this sound is dropped
    Mix_Volume(ch, 0);
    // For SDL_mixer, -1 repeats without end and 0 means no repeats, so the clip plays once.
    ch = Mix_PlayChannel(ch, chunk, loop ? -1 : 0);
    if (ch < 0) return 0;
    v.channel = ch;
    ApplyVolume(v);
  }
  s.voices.push_back(std::move(v));
  return s.voices.back().id;
}

void Audio::Stop(VoiceId id) {
  State& s = S();
  auto it = std::find_if(s.voices.begin(), s.voices.end(), [id](auto& v) { return v.id == id; });
  if (it == s.voices.end()) return;
  // If the channel has passed to another chunk, halting it would cut off someone else's sound.
  if (it->channel >= 0 && !Finished(*it)) Mix_HaltChannel(it->channel);
  s.voices.erase(it);
}

void Audio::SetPaused(VoiceId id, bool paused) {
  Voice* v = Find(id);
  // A second pause must not overwrite pausedAt, or the time already spent paused would count as
  // played.
  if (!v || v->paused == paused) return;
  v->paused = paused;
  if (v->channel >= 0) {
    if (paused)
      Mix_Pause(v->channel);
    else
      Mix_Resume(v->channel);
  }
  if (paused) {
    v->pausedAt = Time::unscaledTime;
  } else {
    // Moves the start forward by the length of the pause: started at 10, paused at 12 and resumed
    // at 15 gives 13, so 2 s still count as played.
    v->startedAt += Time::unscaledTime - v->pausedAt;
  }
}

void Audio::SetVolume(VoiceId id, float volume) {
  if (Voice* v = Find(id)) {
    v->volume = volume;
    ApplyVolume(*v);
  }
}

bool Audio::IsPlaying(VoiceId id) {
  Voice* v = Find(id);
  return v && !v->paused;
}

bool Audio::Exists(VoiceId id) {
  return Find(id) != nullptr;
}

float Audio::Gain(VoiceId id) {
  Voice* v = Find(id);
  return v ? GainOf(*v) : 0;
}

void Audio::RefreshVolumes() {
  for (auto& v : S().voices) ApplyVolume(v);
}

int Audio::VoiceCount() {
  Prune();
  return static_cast<int>(S().voices.size());
}

}  // namespace engine
