/*
 * Gives a sound id its printable name from a table indexed by the enum's number.
 */
#include "services/TypeSoundSE.hpp"

std::string_view TypeSoundSEName(TypeSoundSE id) {
  // The order must follow the enum: MusicMenu is 27, so its name sits at index 27.
  static constexpr std::string_view kNames[kTypeSoundSECount] = {
      "StartGame",  "ClickButton", "ShowPopUp",  "HidePopUp",   "Unlock",      "DeleteChar",
      "UpdateGold", "UpdateSoul",  "BuyPackage", "Victory",     "Defeat",      "UpgradeHero",
      "Shot",       "HitHead",     "HitBody",    "HitFoot",     "Death",       "Saw",
      "Board",      "Rope",        "CoinBurst",  "CoinCollect", "PickUp",      "BoosterUse",
      "HeroStart",  "RewardPaid",  "WheelTick",  "MusicMenu",   "MusicBattle", "MusicBoss"};
  int i = static_cast<int>(id);
  // Guards against numbers cast to the enum.
  return i >= 0 && i < kTypeSoundSECount ? kNames[i] : "Unknown";
}
