#pragma once
#include "engine/core/Application.hpp"

namespace app {

/// Sets up the platform, registers scenes and templates, and runs the main loop.
int RunGame(const engine::AppOptions& options);

}  // namespace app
