#pragma once
#include "engine/core/Application.hpp"

namespace app {

/// Connects the battle to the game data and the player's progress, and (with --autoplay)
/// lets the bot play: it answers the result, continue and arrow screens itself and prints
/// one line per stage result.
void ConfigureBattle(const engine::AppOptions& options);

/// Adds, to the scene being built, the object that starts the battle once the scene runs
/// (until the main menu exists, the game scene opens straight into a battle).
void AddBattleStarter();

}  // namespace app
