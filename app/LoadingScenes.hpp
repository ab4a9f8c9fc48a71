#pragma once
#include <functional>
#include <string>

#include "engine/core/Application.hpp"

namespace app {

/// What the start-up needs from the program and what it leaves behind.
struct Startup {
  engine::AppOptions options;
  /// Opens the save store (only once the tables have been read).
  std::function<void()> openPreferences;
  /// From here on the frames batch their saves.
  std::function<void()> profileReady;
  /// The message of a broken table; empty when the tables were read.
  std::string dataError;
};

/// The start the program uses: the loader ("LoadingMenu") with no --scene or with
/// --scene loading; other views start at once.
bool StartsWithLoader(const engine::AppOptions& options);

/// Registers the loader ("LoadingMenu", also "loading"), the loading scene
/// ("sceneLoading") and the scene and stage managers' templates.
void RegisterLoadingScenes();
/// The start-up the loader runs one step per frame; it must outlive the run.
void SetStartup(Startup* startup);

}  // namespace app
