#pragma once

class MainGameControl;

namespace app {

/// Builds the battle HUD on its own canvas under the menu layer: the two health bars at
/// the top, the round and arrow board under them, the booster bar at the bottom in thumb
/// reach. Hidden until a battle shows it.
MainGameControl* BuildBattleHud();

}  // namespace app
