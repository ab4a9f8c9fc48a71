#pragma once
// One entry of the sound table: an id and the clips it may play (one drawn at random).
#include <memory>
#include <vector>

#include "services/TypeSoundSE.hpp"

namespace engine {
class AudioClip;
}

struct SoundInfoSE {
  TypeSoundSE typeSound = TypeSoundSE::StartGame;
  std::vector<std::shared_ptr<engine::AudioClip>> audio;

  /// One clip drawn uniformly at random; null when there is none.
  std::shared_ptr<engine::AudioClip> RandomAudio() const;
};
