#pragma once

namespace app {

/// Registers "battle-preview" (a posed duel on a hand-laid stair) and "battle-cast" (every
/// hero, headgear level, enemy, bow and effect side by side). Neither runs battle logic.
void RegisterBattlePreviewScenes();

}  // namespace app
