#pragma once
#include <functional>

#include "engine/core/Component.hpp"

namespace engine {
class ShapeRenderer;
}

/// The enemy's attack countdown over its head: a bar that empties in game time, then
/// hides the element and calls back.
class EleCoolDown : public engine::Component {
 public:
  /// The fill; drawn `fullWidth` wide when full, shrinking towards its pivot.
  engine::ShapeRenderer* cooldownSlider = nullptr;
  float fullWidth = 1;

  void CallCoolDown(float delayTime, std::function<void()> CallBack);
  float fillAmount() const { return fill_; }
  bool running() const { return running_; }
  void Update() override;

 private:
  void SetFill(float f);
  float delay_ = 0, elapsed_ = 0, fill_ = 1;
  bool running_ = false;
  std::function<void()> callBack_;
};
