#pragma once
#include <functional>

#include "engine/core/Component.hpp"

class Hero;

/// Receives animation events: a fade that shows itself and calls back when its clip hides
/// it, and the hero's arrival at the end of a climb clip.
class AnimEvent : public engine::Component {
 public:
  std::function<void()> callBack;
  Hero* hero = nullptr;

  /// Shows the object, moves it last among its siblings and keeps the callback.
  void ShowFade(std::function<void()> callBack);
  /// Hides the object and calls the kept callback.
  void disableObj();
  void moveDone();
};
