/*
 * Brings the game up to a playable battle without the menus. Tables load first, then the store,
 * profile, sound and battle hooks; a table error stops the sequence and is returned as text.
 */
#include "BattleSession.hpp"

#include "BattleAudio.hpp"
#include "BattlePreviewScene.hpp"
#include "BattleSetup.hpp"
#include "BattleTemplates.hpp"
#include "Game.hpp"
#include "GamePlayScene.hpp"
#include "Managers.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/store/PlayerPrefs.hpp"

namespace app {

std::string PrepareBattle(const engine::AppOptions& options) {
  RegisterScenes();  // everything the game itself registers
  std::string error = LoadGameData();
  if (!error.empty()) return error;
  // An open store is kept. Otherwise a memory-only one must exist before the profile load below.
  if (!engine::PlayerPrefs::IsOpen()) engine::PlayerPrefs::OpenInMemory();
  // In the program's order (RunGame).
  LoadProfile();
  StartSoundAndLanguage(options);
  ConfigureBattle(options);
  return {};
}

std::string StartBattleScene(const engine::AppOptions& options) {
  std::string error = PrepareBattle(options);
  if (!error.empty()) return error;
  engine::SceneManager::LoadScene("GamePlay");
  engine::SceneManager::Pump();
  return {};
}

}  // namespace app
