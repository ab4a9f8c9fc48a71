/*
 * Starts sound and language from the launch options and fills in the sound hooks of BattleContext.
 * The battle calls those hooks with a sound name or a track number, and they turn it into a sound
 * id for SoundManager. Each hook looks the manager up when it is called and does nothing if there
 * is none.
 */
#include "BattleAudio.hpp"

#include <string_view>

#include "battle/BattleContext.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Time.hpp"
#include "gamedata/MapLevel.hpp"
#include "services/LanguageManager.hpp"
#include "services/SoundManager.hpp"

namespace app {

namespace {

// The battle names its moments; each has its own sound id.
TypeSoundSE BattleSound(std::string_view name) {
  struct Entry {
    std::string_view name;
    TypeSoundSE id;
  };
  static constexpr Entry kNames[] = {
      {"shot", TypeSoundSE::Shot},
      {"hit1", TypeSoundSE::HitBody},
      {"hit2", TypeSoundSE::HitBody},
      {"hitHead", TypeSoundSE::HitHead},
      {"hitBody", TypeSoundSE::HitBody},
      {"hitFoot", TypeSoundSE::HitFoot},
      {"die", TypeSoundSE::Death},
      {"start", TypeSoundSE::HeroStart},
      {"victory", TypeSoundSE::Victory},
      {"defeat", TypeSoundSE::Defeat},
      {"saw", TypeSoundSE::Saw},
      {"board", TypeSoundSE::Board},
      {"rope", TypeSoundSE::Rope},
      {"coinBurst", TypeSoundSE::CoinBurst},
      {"coin", TypeSoundSE::CoinCollect},
      {"pickup", TypeSoundSE::PickUp},
      {"booster", TypeSoundSE::BoosterUse},
      {"click", TypeSoundSE::ClickButton},
  };
  for (const Entry& e : kNames)
    if (e.name == name) return e.id;
  // A name missing from the table still makes a sound, the button click.
  return TypeSoundSE::ClickButton;
}

// A stage with a boss in any round gets the boss music.
bool StageHasBoss() {
  const BattleContext& ctx = BattleContext::Get();
  // With no hook set or no current stage the answer is false, so a battle track falls back to the
  // normal battle music.
  const MapLevel* stage = ctx.currentStage ? ctx.currentStage() : nullptr;
  if (!stage) return false;
  for (const DataSpawnEnemy& round : stage->listDataSpawnEnemyRound)
    for (const DataTurnEnemy& turn : round.dataSpawnPoint)
      for (const DataEnemySpawn_Ele& e : turn.dataEnemyOfTurn)
        if (e.isSpecial) return true;
  return false;
}

}  // namespace

void StartSoundAndLanguage(const engine::AppOptions& options) {
  StartSound(options);
  StartLanguage(options);
}

void StartSound(const engine::AppOptions& options) {
  // Set before Init, so the manager starts up with the mute choice already known.
  SoundManager::MuteForThisRun(options.mute);
  if (SoundManager* sound = SoundManager::Instance()) sound->Init();
}

void StartLanguage(const engine::AppOptions& options) {
  if (LanguageManager* language = LanguageManager::Instance()) {
    language->InitLanguageAtSceneLoadData();
    // A code that gives no language leaves the one set up by the line above.
    if (auto chosen = LanguageManager::FromCode(options.language)) {
      language->SetLanguage(*chosen);
      language->SetLanguageSelected();
    }
  }
}

void SetUpBattleAudio() {
  BattleContext& ctx = BattleContext::Get();
  ctx.playSound = [](const std::string& name) {
    SoundManager* s = SoundManager::Instance();
    if (!s) return;
    TypeSoundSE id = BattleSound(name);
    // A shower of coins arriving together rings as a quick run, not one loud clang.
    static double lastCoin = -1;
    // Coins less than 0.06 s after the last one played are dropped, and a dropped coin doesn't
    // move lastCoin. Coins at 1.00, 1.03 and 1.07 play the first and third. If the clock reads
    // earlier than lastCoin, the coin plays.
    if (id == TypeSoundSE::CoinCollect) {
      double now = engine::Time::realtimeSinceStartup;
      if (now >= lastCoin && now - lastCoin < 0.06) return;
      lastCoin = now;
    }
    s->PlayAudioSE(id);
  };
  ctx.playMusic = [](int track) {
    SoundManager* s = SoundManager::Instance();
    if (!s) return;
    TypeSoundSE piece = TypeSoundSE::MusicMenu;
    // The stage is read at the moment of the call, so it must be current before a track of 1 or
    // more is asked for; lower numbers keep the menu music.
    if (track >= 1) piece = StageHasBoss() ? TypeSoundSE::MusicBoss : TypeSoundSE::MusicBattle;
    s->PlayAudioBGM(piece);
  };
  ctx.stopMusic = [] {
    if (SoundManager* s = SoundManager::Instance()) s->StopAudioBGM();
  };
}

}  // namespace app
