#pragma once
#include <functional>

class AnimatorUGUIPanel;

/// What panels ask of the main-menu canvas (its tab group and top bar). The canvas sets
/// these when it starts and clears them when it goes; unset, the requests do nothing.
struct MenuCanvasLink {
  /// Moves a tab screen under the menu's tab group.
  static inline std::function<void(AnimatorUGUIPanel&)> moveToTabGroup;
  /// Plays the top bar's tween backwards.
  static inline std::function<void()> hideTopBar;
  /// Shows the top bar once the panel's fade is over.
  static inline std::function<void()> callTopBarAfterFade;
  /// Brings back the menu's main elements and the top bar after the fade.
  static inline std::function<void()> callMainElementAndTopBarAfterFadeAnim;

  static void Clear() {
    moveToTabGroup = nullptr;
    hideTopBar = nullptr;
    callTopBarAfterFade = nullptr;
    callMainElementAndTopBarAfterFadeAnim = nullptr;
  }
};
