#pragma once

namespace engine {
struct AppOptions;
}

namespace app {

/// Builds the sound and language managers and applies the stored (or flagged) choices:
/// --mute silences both channels for the run, --language picks the language as the
/// settings would.
void StartSoundAndLanguage(const engine::AppOptions& options);
/// The two halves, for the loader's separate steps.
void StartSound(const engine::AppOptions& options);
void StartLanguage(const engine::AppOptions& options);

/// Routes the battle's sound hooks to the SoundManager.
void SetUpBattleAudio();

}  // namespace app
