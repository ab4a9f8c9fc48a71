#pragma once
// The game's sounds, made in code at start-up: one or more clips per TypeSoundSE id.
#include <vector>

#include "services/SoundInfoSE.hpp"

struct SoundManagerClips {
  /// Every effect id with its clips.
  static std::vector<SoundInfoSE> BuildEffects();
  /// Every id of TypeSoundSE with its clips, effects and music alike.
  static std::vector<SoundInfoSE> BuildSoundTable();
};
