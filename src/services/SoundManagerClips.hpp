#pragma once
// The game's sounds, made in code at start-up: one or more clips per TypeSoundSE id.
#include <future>
#include <memory>
#include <utility>
#include <vector>

#include "services/SoundInfoSE.hpp"

struct SoundManagerClips {
  /// Every effect id with its clips.
  static std::vector<SoundInfoSE> BuildEffects();
  /// The three music loops, each rendering on a thread of its own.
  using PendingMusic =
      std::vector<std::pair<TypeSoundSE, std::future<std::shared_ptr<engine::AudioClip>>>>;
  static PendingMusic StartMusic();
  /// Every id of TypeSoundSE with its clips, effects and music alike (waits for the music).
  static std::vector<SoundInfoSE> BuildSoundTable();
};
