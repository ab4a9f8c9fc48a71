#pragma once

namespace app {

/// Makes the battle's sounds and music in code and routes the battle's sound hooks to them.
void SetUpBattleAudio();

}  // namespace app
