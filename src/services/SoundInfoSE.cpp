#include "services/SoundInfoSE.hpp"

#include "engine/core/Random.hpp"

std::shared_ptr<engine::AudioClip> SoundInfoSE::RandomAudio() const {
  if (audio.empty()) return nullptr;
  return audio[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(audio.size())))];
}
