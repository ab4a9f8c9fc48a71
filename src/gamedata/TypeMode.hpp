#pragma once

/// Game modes. Values key per-mode stores and are saved, keep them stable.
enum class TypeMode : int {
  PVEMode = 0,
  SurvivalMode = 1,
  TrickMode = 2,
  PVPMode = 3,
  TryingHero = 4,
  Ladder = 5,
  RaidMode = 6,
  TeamBattle = 7,
  None = 8,
};
