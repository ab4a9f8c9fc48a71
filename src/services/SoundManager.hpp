#pragma once
// The game's music and sound effects, and the two volume levels the player sets.
//
//   if (SoundManager* s = SoundManager::Instance()) s->PlayAudioSE(TypeSoundSE::ClickButton);
//   SoundManager::Instance()->PlayAudioBGM(TypeSoundSE::MusicMenu);   // loops until stopped
//   SoundManager::Instance()->StopAudioBGM();
//
// Settings sliders: place them with GetValueSliderBGM()/GetValueSliderSE() (0..1) and
// call SetSoundBGMUI(v)/SetSoundSEUI(v) as they move; the level is stored at every call.
// Components that play their own sounds use GetValueSliderSE() as their volume.
// Vibration is the "Vibrate" setting: IsVibrateOn()/SetVibrateOn().
//
// Levels are decibels: −40 (off) .. 0. The mixer parameters are "audioBGM", "audioSE"
// and "audioTrans" (the fade level). Instance() is built from the "Managers/SoundManager"
// template (RegisterTemplate()); Init() runs once in the start-up sequence.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/SingletonMonoDontDestroy.hpp"
#include "services/SoundInfoSE.hpp"
#include "services/SoundManagerClips.hpp"
#include "services/TypeSoundSE.hpp"

namespace engine {
class AudioClip;
class AudioMixer;
class AudioSource;
}  // namespace engine

class SoundManager : public SingletonMonoDontDestroy<SoundManager> {
 public:
  static constexpr const char* kTypeName = "SoundManager";
  static constexpr float MuteVolume = -80;
  static constexpr const char* kPrefBgm = "soungBgm";
  static constexpr const char* kPrefSe = "soungSe";
  static constexpr const char* kPrefVibrate = "Vibrate";
  static constexpr int kFadeSteps = 20;

  /// The sound table; filled with the synthesised clips when the manager is built.
  std::vector<SoundInfoSE> listAudio;
  engine::AudioMixer* audioMix = nullptr;  // AudioMixer::Main() unless set
  engine::AudioSource* audioPlayBgm = nullptr;
  engine::AudioSource* audioPlaySE = nullptr;
  /// Music used when a request names no clip (the last one played).
  static inline std::shared_ptr<engine::AudioClip> bgmAudio;

  float _initCurrBgm = -20;
  float _initCurrSe = -20;
  float maxVolume = 0;
  float minVolume = -40;
  float _defaultVolume = -20;
  bool isTransition = false;
  static inline bool IsBgmOff = false;
  static inline bool IsSfxOff = false;
  float speedFade = 0.1f;

  /// Registers the "Managers/SoundManager" template (sources, mixer, synthesised clips). The
  /// effects are made at once; the music loops render beside the game and join the table
  /// within a few frames (a piece asked for before then starts when it is ready).
  static void RegisterTemplate();
  /// Waits until every music loop is in the table.
  void WaitForMusic();
  bool musicReady() const { return pendingMusic_.empty(); }
  /// Starts the run with both channels silent, storing nothing (the --mute flag). Call
  /// before Init().
  static void MuteForThisRun(bool on);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// Reads the stored levels (clamped to −40..0) and fades the transition level in.
  void Init();

  /// Plays the id's clip as music; its length in seconds, 0 when there is none.
  float PlayAudioBGM(TypeSoundSE typeSound);
  /// Plays `clip` as music (bgmAudio when null); nothing while music is off.
  void PlayAudioBGM(std::shared_ptr<engine::AudioClip> clip);
  /// Plays the id's clip once over whatever sounds; its length, 0 when nothing played.
  float PlayAudioSE(TypeSoundSE typeSound);
  void StopAudioBGM();
  /// The clip of music now playing (null when none).
  std::shared_ptr<engine::AudioClip> CurrentBgm() const;
  bool IsBgmPlaying() const;

  /// Slider positions 0..1 → −40..0 dB; 0 switches the channel off.
  void SetSoundBGMUI(float value);
  void SetSoundSEUI(float value);
  float GetValueSliderBGM() const;
  float GetValueSliderSE() const;
  float GetAudioBGM() const;
  float GetAudioSE() const;
  float GetAudioTransVal() const;

  void AudioFadeIn(std::function<void()> finishFade = {});
  void AudioFadeInDuration(float duration, std::function<void()> finishFade = {});
  void AudioFadeOut();
  void AudioFadeOutDuration(float duration, std::function<void()> finishFade = {});

  /// The id's entry, or null.
  const SoundInfoSE* Find(TypeSoundSE typeSound) const;
  /// The first clip of an id, for components with their own audio source; null without the
  /// manager.
  static std::shared_ptr<engine::AudioClip> ClipOf(TypeSoundSE typeSound);

  /// How many times an id was played since the manager was built (music and effects).
  int PlayCount(TypeSoundSE typeSound) const;

  static bool IsVibrateOn();
  static void SetVibrateOn(bool on);

 private:
  engine::AudioMixer& Mixer() const;
  void ApplyLevels();
  void StartFade(bool fadeIn, float duration, std::function<void()> finishFade);
  engine::Routine Fade(bool fadeIn, float duration, std::function<void()> finishFade);
  float SliderOf(float level) const;
  static inline bool muteRun_ = false;
  // Clips already converted for the device (one per frame after start, effects first).
  size_t warmEntry_ = 0, warmClip_ = 0;
  std::array<int, kTypeSoundSECount> plays_{};
  SoundManagerClips::PendingMusic pendingMusic_;
  int pendingBgm_ = -1;  // a music id asked for while still rendering
  void TakeMusic(bool wait);
  void Count(TypeSoundSE typeSound);
};
