#pragma once

#include <functional>
#include <string>

namespace app {

/// Registers a view `name`: the game scene, with `open` run once it has drawn a frame.
void RegisterGameView(const std::string& name, std::function<void()> open);
/// Registers a view `name`: the game scene (opened on the menu when `onMenu`), and once it
/// has run `delayFrames` frames, `step` each frame until it returns true.
void RegisterGameViewSteps(const std::string& name, int delayFrames, bool onMenu,
                           std::function<bool()> step);

/// Views for screenshots: the game scene with a toast ("toast"), a notification
/// ("notification") or the received-items popup ("show-item") over it.
void RegisterPopupViews();

}  // namespace app
