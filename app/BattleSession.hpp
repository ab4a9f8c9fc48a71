#pragma once
#include <string>

#include "engine/core/Application.hpp"

namespace app {

/// Everything the program does before the game scene can run, without the menus: registers
/// the templates and scenes, loads the tables and the profile (in memory when no store is
/// open) and connects the battle. Returns an empty text, or why the tables did not load.
std::string PrepareBattle(const engine::AppOptions& options);

/// PrepareBattle, then loads "GamePlay" so the battle starts on the next frame.
std::string StartBattleScene(const engine::AppOptions& options);

}  // namespace app
