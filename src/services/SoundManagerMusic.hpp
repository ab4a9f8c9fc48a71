#pragma once
// The three looping pieces: the menu's, the battle's and the boss round's.
#include <memory>
#include <string_view>
#include <vector>

#include "services/TypeSoundSE.hpp"

namespace engine {
class AudioClip;
}

struct SoundManagerMusic {
  /// Renders one piece (MusicMenu, MusicBattle or MusicBoss); null for another id.
  static std::shared_ptr<engine::AudioClip> Render(TypeSoundSE id);

  struct Note {
    float beat, beats, midi;
  };
  /// Reads a tune written as "A4:1 C5:.5 r:.5 F#5:2 | ..." (name and octave, or r for a
  /// rest, then the length in beats; a missing length repeats the last; bars are '|').
  /// Starts at `startBeat`. An unreadable token is skipped as a one-beat rest.
  static std::vector<Note> ParseTune(std::string_view text, float startBeat = 0);
};
