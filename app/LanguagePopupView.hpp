#pragma once

namespace app {

/// Registers the language popup's panel ("UI/SelectLanguage"), lets the language manager
/// open it, and the "select-language" view (the game scene with the popup open).
void RegisterLanguagePopup();

/// In the game scene: asks for the language once, on the first launch (not in autoplay).
void AskLanguageOnFirstLaunch();

}  // namespace app
