#include "ui/UISound.hpp"

void PlayClickSound() {}
void PlayBuyPackageSound() {}
void SetSceneMusic(std::shared_ptr<engine::AudioClip> /*clip*/) {}
