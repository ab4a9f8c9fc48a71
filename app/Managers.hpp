#pragma once
#include <string>

namespace app {

/// Registers the "Managers/…" templates the persistent singletons are built from.
void RegisterManagerTemplates();

/// Loads the authored tables into the game-data manager. Returns an empty text on
/// success, else the message to show (file, line, column and reason).
std::string LoadGameData();

/// Loads (or on the first launch creates) the player's profile and its small records and
/// selects the stored hero (RunStartUp). Needs the game tables loaded first.
void LoadProfile();

/// A scene that shows why the game cannot start; registered as "data-error".
void RegisterDataErrorScene(const std::string& message);

}  // namespace app
