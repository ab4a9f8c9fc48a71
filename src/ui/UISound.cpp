/*
 * Passes UI sounds and scene music to SoundManager.
 */
#include "ui/UISound.hpp"

#include "services/SoundManager.hpp"

void PlayClickSound() {
  if (SoundManager* s = SoundManager::Instance()) s->PlayAudioSE(TypeSoundSE::ClickButton);
}

void PlayBuyPackageSound() {
  if (SoundManager* s = SoundManager::Instance()) s->PlayAudioSE(TypeSoundSE::BuyPackage);
}

void SetSceneMusic(std::shared_ptr<engine::AudioClip> clip) {
  // The track is a static member, so it is stored even when there is no instance to stop.
  SoundManager::bgmAudio = std::move(clip);
  if (SoundManager* s = SoundManager::Instance()) s->StopAudioBGM();
}
