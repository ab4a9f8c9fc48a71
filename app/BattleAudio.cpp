#include "BattleAudio.hpp"

#include <string_view>

#include "battle/BattleContext.hpp"
#include "engine/core/Application.hpp"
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
  return TypeSoundSE::ClickButton;
}

}  // namespace

void StartSoundAndLanguage(const engine::AppOptions& options) {
  StartSound(options);
  StartLanguage(options);
}

void StartSound(const engine::AppOptions& options) {
  SoundManager::MuteForThisRun(options.mute);
  if (SoundManager* sound = SoundManager::Instance()) sound->Init();
}

void StartLanguage(const engine::AppOptions& options) {
  if (LanguageManager* language = LanguageManager::Instance()) {
    language->InitLanguageAtSceneLoadData();
    if (auto chosen = LanguageManager::FromCode(options.language)) {
      language->SetLanguage(*chosen);
      language->SetLanguageSelected();
    }
  }
}

void SetUpBattleAudio() {
  BattleContext& ctx = BattleContext::Get();
  ctx.playSound = [](const std::string& name) {
    if (SoundManager* s = SoundManager::Instance()) s->PlayAudioSE(BattleSound(name));
  };
  ctx.playMusic = [](int track) {
    if (SoundManager* s = SoundManager::Instance())
      s->PlayAudioBGM(track == 2   ? TypeSoundSE::MusicBoss
                      : track == 1 ? TypeSoundSE::MusicBattle
                                   : TypeSoundSE::MusicMenu);
  };
  ctx.stopMusic = [] {
    if (SoundManager* s = SoundManager::Instance()) s->StopAudioBGM();
  };
}

}  // namespace app
