#pragma once
#include <functional>
#include <string>

/// Entry points of the screens the battle opens (HUD, continue, arrow offer, result). The
/// screens register themselves here; until one does, the call is logged and skipped, and
/// the autoplay bot may answer it.
struct BattleScreens {
  static inline std::function<void()> showHud;           // battle HUD shows itself
  static inline std::function<void()> hideHud;
  static inline std::function<void(bool forward)> playToolBar;  // false = backwards
  static inline std::function<void()> openContinue;      // continue after death
  static inline std::function<void()> openBuyArrow;      // out-of-arrows offer
  static inline std::function<void(bool victory)> openResult;
  static inline std::function<void(const std::string& text, std::function<void()> closed)> notice;
};
