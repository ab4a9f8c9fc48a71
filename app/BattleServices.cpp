/*
 * Fills the battle's callback slots with functions that save data, count kills and boosters,
 * rumble a device and show notices. Most hooks look up the data holder or popup manager when they
 * are called, so a null instance skips the work or falls back instead of being captured at wiring
 * time.
 */
#include "BattleServices.hpp"

#include <SDL.h>

#include <string>

#include "CountersSetup.hpp"
#include "StartupRecords.hpp"
#include "battle/BattleContext.hpp"
#include "battle/BattleScreens.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "profile/DataHolder.hpp"
#include "profile/GameNewManager.hpp"
#include "ui/ModuleUINotification.hpp"
#include "ui/PopupManager.hpp"

namespace app {

namespace {

SDL_Haptic* OpenHaptic() {
  const engine::Application* a = engine::Application::current();
  if (a && a->options().headless) return nullptr;
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
  if (SDL_NumHaptics() < 1) return nullptr;
  SDL_Haptic* h = SDL_HapticOpen(0);
  if (h && SDL_HapticRumbleInit(h) != 0) {
    // A device that opens but cannot rumble is closed here, so callers get either a ready handle
    // or null.
    SDL_HapticClose(h);
    return nullptr;
  }
  if (h) engine::Debug::Log(std::string("vibration through ") + SDL_HapticName(0));
  return h;
}

}  // namespace

bool VibrationOn() {
  return engine::PlayerPrefs::GetInt("Vibrate", 1) != 0;
}

void Vibrate() {
  // Opened once, on the first call. A null result is kept as well, so a device plugged in later is
  // not picked up.
  static SDL_Haptic* haptic = OpenHaptic();
  if (haptic) SDL_HapticRumblePlay(haptic, 0.6f, 120);
}

void WireBattleServices() {
  BattleContext& ctx = BattleContext::Get();
  ctx.saveGameData = [] {
    if (DataHolder* holder = DataHolder::Instance()) holder->saveGameData();
  };
  ctx.countWatchedVideo = [] {
    if (DataHolder* holder = DataHolder::Instance()) ++holder->gameData.numWatchVideo;
  };
  // Kills count in the lifetime record, saved with the account at once.
  ctx.onEnemyKilled = [](int enemyId) { CountKill(enemyId); };
  ctx.onBoosterUsed = [] { CountBoosterUsed(); };
  ctx.vibrationOn = VibrationOn;
  ctx.vibrate = Vibrate;
  BattleScreens::notice = [](const std::string& text, std::function<void()> closed) {
    PopupManager* popups = PopupManager::Instance();
    ModuleUINotification* dialog = popups ? popups->moduleUINoti.get() : nullptr;
    if (!dialog || dialog->IsOpened()) {
      // Nowhere to show it now: log it and go on as if it was read.
      engine::Debug::LogWarning(text);
      // Whatever waits for the notice to close must still continue when no dialog can open.
      if (closed) closed();
      return;
    }
    popups->OpenNotification(NoticeText(text), closed, false, closed);
  };
}

}  // namespace app
