#pragma once
#include <string>

namespace app {

/// The daily gift, wheel and shop screens, their managers, and the scenes gift, wheel and
/// shop that open them over the game scene.
void RegisterRewardScreens();
/// Reads the reward tables; empty when they are fine, else "file:line:column: message".
std::string LoadRewardTables();
/// After the profile: the daily gift's state and the game-time ticker.
void StartRewards();

}  // namespace app
