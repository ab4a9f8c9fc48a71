/*
 * Shrinks a bar over a stretch of game time, then hides the element and runs the callback once.
 */
#include "battle/EleCoolDown.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/ShapeRenderer.hpp"

void EleCoolDown::CallCoolDown(float delayTime, std::function<void()> CallBack) {
  delay_ = std::max(0.f, delayTime);
  elapsed_ = 0;
  running_ = true;
  callBack_ = std::move(CallBack);
  gameObject()->SetActive(true);
  SetFill(1);
}

void EleCoolDown::SetFill(float f) {
  fill_ = std::clamp(f, 0.f, 1.f);
  if (cooldownSlider) cooldownSlider->size.x = fullWidth * fill_;
}

void EleCoolDown::Update() {
  if (!running_) return;
  elapsed_ += engine::Time::deltaTime;
  // A delay of 0 never enters this branch, so the division is never by zero.
  if (elapsed_ < delay_) {
    SetFill(1 - elapsed_ / delay_);
    return;
  }
  SetFill(0);
  running_ = false;
  // Moved out before the call, so a callback that starts a new countdown here does not lose its
  // own callback.
  auto done = std::move(callBack_);
  callBack_ = nullptr;
  // Hidden first: a pooled element is free again once it is off.
  gameObject()->SetActive(false);
  if (done) done();
}
