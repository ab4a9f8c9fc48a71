/*
 * Plays one looping music track and one-shot effects through two audio sources, with a mixer level
 * for each channel and a third for fades. Building the template starts the music renders on other
 * threads; Update moves finished ones into listAudio, starts a track that was requested too early,
 * then prepares clips for the device. Init loads the stored levels and begins the fade-in, so
 * MuteForThisRun has to come before it. Requests by id look up the table, draw a clip and hand it
 * to a source.
 */
#include "services/SoundManager.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "services/SoundManagerClips.hpp"

namespace {
constexpr const char* kParamBgm = "audioBGM";
constexpr const char* kParamSe = "audioSE";
constexpr const char* kParamTrans = "audioTrans";
}  // namespace

void SoundManager::RegisterTemplate() {
  engine::Resources::Register("Managers/SoundManager", [](engine::GameObject& go) {
    SoundManager* s = go.AddComponent<SoundManager>();
    s->audioPlayBgm = go.AddComponent<engine::AudioSource>();
    s->audioPlayBgm->loop = true;
    s->audioPlayBgm->outputGroup = "Music";
    s->audioPlaySE = go.AddComponent<engine::AudioSource>();
    s->audioPlaySE->outputGroup = "Effects";
    // The renders start before BuildEffects, so they run on their own threads while the effects
    // are synthesised here.
    s->pendingMusic_ = SoundManagerClips::StartMusic();
    s->listAudio = SoundManagerClips::BuildEffects();
  });
}

void SoundManager::MuteForThisRun(bool on) {
  muteRun_ = on;
}

void SoundManager::Awake() {
  // The fade-in at start rises from silence.
  Mixer().SetFloat(kParamTrans, minVolume);
}

void SoundManager::Start() {
  ApplyLevels();
}

// Moves finished music from pendingMusic_ to listAudio. With wait false, a zero-length wait_for
// skips jobs still running; with wait true, job.get() blocks until the piece is done.
void SoundManager::TakeMusic(bool wait) {
  for (auto it = pendingMusic_.begin(); it != pendingMusic_.end();) {
    auto& [id, job] = *it;
    if (!wait && job.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++it;
      continue;
    }
    // id refers into the element that erase destroys, so it is copied first. The clip must be in
    // listAudio before PlayAudioBGM runs, or its Find would miss and the music would not start.
    TypeSoundSE piece = id;
    listAudio.push_back({piece, {job.get()}});
    it = pendingMusic_.erase(it);
    if (pendingBgm_ == static_cast<int>(piece)) {
      pendingBgm_ = -1;
      PlayAudioBGM(piece);
    }
  }
}

void SoundManager::WaitForMusic() {
  TakeMusic(true);
}

void SoundManager::Update() {
  if (!pendingMusic_.empty()) TakeMusic(false);
  // Each clip gets its device copy ahead of its first play, one clip a frame, so no play
  // has to convert (or allocate) and no frame pays for more than one clip.
  if (!engine::Audio::IsOpen() || warmEntry_ >= listAudio.size()) return;
  // The reference is taken after TakeMusic, whose push_back may move the entries. An entry without
  // clips is passed over by the second test below.
  const SoundInfoSE& info = listAudio[warmEntry_];
  if (warmClip_ < info.audio.size()) {
    if (info.audio[warmClip_]) info.audio[warmClip_]->DeviceChunk();
    ++warmClip_;
  }
  if (warmClip_ >= info.audio.size()) {
    ++warmEntry_;
    warmClip_ = 0;
  }
}

void SoundManager::OnDestroy() {
  // bgmAudio is static and would otherwise keep its clip alive after the manager is gone.
  bgmAudio.reset();
  SingletonMonoDontDestroy<SoundManager>::OnDestroy();
}

engine::AudioMixer& SoundManager::Mixer() const {
  return audioMix ? *audioMix : engine::AudioMixer::Main();
}

void SoundManager::Init() {
  if (muteRun_) {
    _initCurrBgm = minVolume;
    _initCurrSe = minVolume;
  } else {
    _initCurrBgm = engine::PlayerPrefs::GetFloat(kPrefBgm, _defaultVolume);
    _initCurrSe = engine::PlayerPrefs::GetFloat(kPrefSe, _defaultVolume);
  }
  // A damaged stored value must not push the mixer out of range.
  if (std::isnan(_initCurrBgm)) _initCurrBgm = _defaultVolume;
  // std::clamp lets NaN through because its comparisons are false, so NaN is replaced before
  // clamping.
  if (std::isnan(_initCurrSe)) _initCurrSe = _defaultVolume;
  _initCurrBgm = std::clamp(_initCurrBgm, minVolume, maxVolume);
  _initCurrSe = std::clamp(_initCurrSe, minVolume, maxVolume);
  IsBgmOff = _initCurrBgm <= minVolume;
  IsSfxOff = _initCurrSe <= minVolume;
  ApplyLevels();
  AudioFadeIn();
}

// A channel that is off gets MuteVolume (-80) in the mixer, while its remembered level stays at
// minVolume (-40) and its slider reads 0.
void SoundManager::ApplyLevels() {
  Mixer().SetFloat(kParamBgm, IsBgmOff ? MuteVolume : _initCurrBgm);
  Mixer().SetFloat(kParamSe, IsSfxOff ? MuteVolume : _initCurrSe);
}

// The result points into listAudio and can dangle once TakeMusic adds a piece, so use it at once
// and do not store it.
const SoundInfoSE* SoundManager::Find(TypeSoundSE typeSound) const {
  for (const SoundInfoSE& info : listAudio)
    if (info.typeSound == typeSound) return &info;
  return nullptr;
}

std::shared_ptr<engine::AudioClip> SoundManager::ClipOf(TypeSoundSE typeSound) {
  SoundManager* s = Instance();
  const SoundInfoSE* info = s ? s->Find(typeSound) : nullptr;
  return info && !info->audio.empty() ? info->audio.front() : nullptr;
}

// Returns 0 for a piece still rendering, but notes it in pendingBgm_ so that TakeMusic starts it
// later. With music off, the clip is remembered and its length returned, but the play is not
// counted.
float SoundManager::PlayAudioBGM(TypeSoundSE typeSound) {
  const SoundInfoSE* info = Find(typeSound);
  if (!info) {
    // Still rendering: it starts the moment it is ready, unless other music is asked first.
    for (const auto& [id, job] : pendingMusic_)
      if (id == typeSound) pendingBgm_ = static_cast<int>(typeSound);
    return 0;
  }
  pendingBgm_ = -1;
  std::shared_ptr<engine::AudioClip> clip = info->RandomAudio();
  if (!clip) return 0;
  PlayAudioBGM(clip);
  if (!IsBgmOff) Count(typeSound);
  return clip->length();
}

void SoundManager::PlayAudioBGM(std::shared_ptr<engine::AudioClip> clip) {
  pendingBgm_ = -1;
  // The request is remembered even while music is off, so switching it on resumes it.
  if (clip) bgmAudio = clip;
  if (IsBgmOff || !audioPlayBgm) return;
  audioPlayBgm->clip = clip ? std::move(clip) : bgmAudio;
  if (audioPlayBgm->clip) audioPlayBgm->Play();
}

float SoundManager::PlayAudioSE(TypeSoundSE typeSound) {
  // Leaves before the draw, so a switched-off effect neither uses up a random number nor is
  // counted.
  if (IsSfxOff || !audioPlaySE) return 0;
  const SoundInfoSE* info = Find(typeSound);
  if (!info) return 0;
  std::shared_ptr<engine::AudioClip> clip = info->RandomAudio();
  if (!clip) return 0;
  audioPlaySE->PlayOneShot(clip);
  Count(typeSound);
  return clip->length();
}

void SoundManager::StopAudioBGM() {
  // Also drops a request for music still rendering, which would otherwise start after the stop.
  // bgmAudio is kept, so the track can be resumed.
  pendingBgm_ = -1;
  if (audioPlayBgm) audioPlayBgm->Stop();
}

std::shared_ptr<engine::AudioClip> SoundManager::CurrentBgm() const {
  return audioPlayBgm && audioPlayBgm->isPlaying() ? audioPlayBgm->clip : nullptr;
}

bool SoundManager::IsBgmPlaying() const {
  return audioPlayBgm && audioPlayBgm->isPlaying();
}

// Maps 0..1 linearly to decibels: 0.25 gives -40 + 40 * 0.25 = -30. IsBgmOff must be updated
// before PlayAudioBGM, which returns early while it is set. NaN and infinities are ignored.
void SoundManager::SetSoundBGMUI(float value) {
  if (!std::isfinite(value)) return;
  value = std::clamp(value, 0.f, 1.f);
  float level = minVolume + (maxVolume - minVolume) * value;
  IsBgmOff = minVolume >= level;
  _initCurrBgm = level;
  Mixer().SetFloat(kParamBgm, IsBgmOff ? MuteVolume : level);
  engine::PlayerPrefs::SetFloat(kPrefBgm, level);
  // Music switched back on resumes the last track.
  if (!IsBgmOff && audioPlayBgm && !audioPlayBgm->isPlaying() && bgmAudio) PlayAudioBGM(nullptr);
  if (IsBgmOff) StopAudioBGM();
}

void SoundManager::SetSoundSEUI(float value) {
  if (!std::isfinite(value)) return;
  value = std::clamp(value, 0.f, 1.f);
  float level = minVolume + (maxVolume - minVolume) * value;
  IsSfxOff = minVolume >= level;
  _initCurrSe = level;
  Mixer().SetFloat(kParamSe, IsSfxOff ? MuteVolume : level);
  engine::PlayerPrefs::SetFloat(kPrefSe, level);
}

// Inverts the slider mapping: -30 gives 1 - 30 / 40 = 0.25. This relies on maxVolume being 0.
float SoundManager::SliderOf(float level) const {
  return 1 - std::fabs(level / (maxVolume - minVolume));
}

float SoundManager::GetValueSliderBGM() const {
  return SliderOf(_initCurrBgm);
}

float SoundManager::GetValueSliderSE() const {
  return SliderOf(_initCurrSe);
}

float SoundManager::GetAudioBGM() const {
  return Mixer().GetFloat(kParamBgm);
}

float SoundManager::GetAudioSE() const {
  return Mixer().GetFloat(kParamSe);
}

float SoundManager::GetAudioTransVal() const {
  return Mixer().GetFloat(kParamTrans);
}

void SoundManager::AudioFadeIn(std::function<void()> finishFade) {
  // A request made during a running fade is dropped, and its finishFade is not called.
  if (isTransition) return;
  StartFade(true, 0, std::move(finishFade));
}

void SoundManager::AudioFadeInDuration(float duration, std::function<void()> finishFade) {
  if (isTransition) return;
  Mixer().SetFloat(kParamTrans, minVolume);
  StartFade(true, duration, std::move(finishFade));
}

void SoundManager::AudioFadeOut() {
  if (isTransition) return;
  StartFade(false, 0, {});
}

void SoundManager::AudioFadeOutDuration(float duration, std::function<void()> finishFade) {
  if (isTransition) return;
  StartFade(false, duration, std::move(finishFade));
}

void SoundManager::StartFade(bool fadeIn, float duration, std::function<void()> finishFade) {
  StopAllCoroutines();
  isTransition = true;
  StartCoroutine(Fade(fadeIn, duration, std::move(finishFade)));
}

engine::Routine SoundManager::Fade(bool fadeIn, float duration, std::function<void()> finishFade) {
  float v = GetAudioTransVal();
  const float target = fadeIn ? maxVolume : minVolume;
  // Equal steps from the current level: -40 to 0 moves 2 dB at each of the 20 steps. With duration
  // 0 a step lasts one frame, otherwise duration / 20 seconds of real time.
  const float step = std::fabs(v - target) / kFadeSteps;
  for (int i = 0; i < kFadeSteps; ++i) {
    v += fadeIn ? step : -step;
    bool passed = fadeIn ? v > maxVolume : v < minVolume;
    if (!passed) Mixer().SetFloat(kParamTrans, v);
    if (duration > 0)
      co_await engine::WaitForSecondsRealtime{duration / kFadeSteps};
    else
      co_await engine::NextFrame{};
  }
  if (!fadeIn) PlayAudioBGM(nullptr);
  // Cleared before the callback, so that a fade requested from finishFade is not turned away.
  isTransition = false;
  if (finishFade) finishFade();
}

void SoundManager::Count(TypeSoundSE typeSound) {
  int i = static_cast<int>(typeSound);
  if (i >= 0 && i < kTypeSoundSECount) ++plays_[static_cast<size_t>(i)];
}

int SoundManager::PlayCount(TypeSoundSE typeSound) const {
  int i = static_cast<int>(typeSound);
  return i >= 0 && i < kTypeSoundSECount ? plays_[static_cast<size_t>(i)] : 0;
}

bool SoundManager::IsVibrateOn() {
  return engine::PlayerPrefs::GetInt(kPrefVibrate, 1) == 1;
}

void SoundManager::SetVibrateOn(bool on) {
  engine::PlayerPrefs::SetInt(kPrefVibrate, on ? 1 : 0);
}
