#include "services/SoundInfoSE.hpp"

#include "engine/core/Random.hpp"

namespace {
// Sounds draw from a source of their own: a clip asked for at a moment that depends on the
// machine (music finishing its render on a worker) must not shift the battle's draws, or a
// seeded run would not repeat.
engine::Random::Generator& SoundRandom() {
  static engine::Random::Generator generator(0x50D5EEDu);
  return generator;
}
}  // namespace

std::shared_ptr<engine::AudioClip> SoundInfoSE::RandomAudio() const {
  if (audio.empty()) return nullptr;
  if (audio.size() == 1) return audio.front();
  return audio[static_cast<size_t>(SoundRandom().NextInt(0, static_cast<int>(audio.size())))];
}
