#pragma once

namespace engine {
class GameObject;
}

namespace app {

/// How long the full-screen fade lasts, in real seconds: in to black and out again.
inline constexpr float kFadeSeconds = 0.5f;

/// Builds the full-screen fade: a black cover that blocks taps, rises and falls once each
/// time it is switched on, and at the end of its clip hides itself through its AnimEvent
/// (which then calls what ShowFade was given). Registered as "UI/FadeTransition".
void BuildFadeTransition(engine::GameObject& root);
void RegisterFadeTransition();

}  // namespace app
