#pragma once

namespace app {

/// Registers the hero, bow and stat tab screens ("UI/UpgradeHeroScreen", …) and the views
/// "hero", "bow" and "stat" that open them over the battle field, for screenshots.
void RegisterUpgradeScreens();

}  // namespace app
