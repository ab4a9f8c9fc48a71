#pragma once
#include "engine/core/Application.hpp"

namespace app {

/// Registers every scene and template (nothing else runs; safe to call again).
void RegisterScenes();

/// Sets up the platform, registers scenes and templates, and runs the main loop.
int RunGame(const engine::AppOptions& options);

}  // namespace app
