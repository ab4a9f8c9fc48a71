#pragma once
#include <string>

namespace app {

/// Registers the boot scene: the title over a sky gradient, shown until the game scenes exist.
void RegisterBootScene();

}  // namespace app
