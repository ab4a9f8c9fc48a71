#pragma once
// Sound ids of the whole game. Play one with
//   SoundManager::Instance()->PlayAudioSE(TypeSoundSE::ClickButton);
//   SoundManager::Instance()->PlayAudioBGM(TypeSoundSE::MusicMenu);
// (Instance() may be null in a test without the manager's template: check it.)
// Ids 0..11 are the stored/shared numbering; the battle moments and music follow.
#include <array>
#include <string_view>

enum class TypeSoundSE : int {
  StartGame = 0,
  ClickButton = 1,
  ShowPopUp = 2,  // a popup opens
  HidePopUp = 3,
  Unlock = 4,
  DeleteChar = 5,
  UpdateGold = 6,
  UpdateSoul = 7,
  BuyPackage = 8,
  Victory = 9,
  Defeat = 10,
  UpgradeHero = 11,
  // Battle moments.
  Shot = 12,
  HitHead = 13,
  HitBody = 14,
  HitFoot = 15,
  Death = 16,
  Saw = 17,
  Board = 18,
  Rope = 19,
  CoinBurst = 20,
  CoinCollect = 21,
  PickUp = 22,
  BoosterUse = 23,
  HeroStart = 24,
  RewardPaid = 25,
  WheelTick = 26,
  // Looping music.
  MusicMenu = 27,
  MusicBattle = 28,
  MusicBoss = 29,
};

inline constexpr int kTypeSoundSECount = 30;

/// Every id, in numeric order.
constexpr std::array<TypeSoundSE, kTypeSoundSECount> AllTypeSoundSE() {
  std::array<TypeSoundSE, kTypeSoundSECount> all{};
  for (int i = 0; i < kTypeSoundSECount; ++i)
    all[static_cast<size_t>(i)] = static_cast<TypeSoundSE>(i);
  return all;
}

/// True for the looping music ids.
constexpr bool IsMusic(TypeSoundSE id) {
  return id == TypeSoundSE::MusicMenu || id == TypeSoundSE::MusicBattle ||
         id == TypeSoundSE::MusicBoss;
}

/// The id's name ("ClickButton"); "Unknown" for a number outside the list.
std::string_view TypeSoundSEName(TypeSoundSE id);
