#pragma once
#include "engine/core/Application.hpp"

namespace app {

/// Connects the battle to the game data and the player's progress, and (with --autoplay)
/// lets the bot play: it answers the result, continue and arrow screens itself and prints
/// one line per stage result.
void ConfigureBattle(const engine::AppOptions& options);

/// Undoes ConfigureBattle: every hook it set is unset and the bot is off, as before the
/// first call. For several set-ups in one process (the tests run many).
void UnwireBattle();

/// Adds, to the scene being built, the object that lays out the player's stage once the
/// scene runs, and starts the battle when the scene opens straight into one.
void AddBattleStarter();

/// Copies the player's stage, hero and bow into the battle about to start.
void PrepareStageFromProfile();

}  // namespace app
