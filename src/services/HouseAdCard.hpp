#pragma once
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Label;
class GameObject;
}  // namespace engine

/// The house ad on screen: counts down in real time while game time stands still, then
/// pays (rewarded) or offers its close button (interstitial). The layout is built by the
/// app, which fills the references below.
class HouseAdCard final : public engine::Component {
 public:
  bool rewarded = true;
  float seconds = 5;
  engine::Ref<engine::Label> countdownLabel;
  engine::Ref<engine::GameObject> closeButton;
  /// Called once when the card goes away: true when a rewarded video ran to its end.
  std::function<void(bool completed)> onDone;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  /// The close button (shown once an interstitial's countdown ends).
  void Close();
  float remaining() const { return remaining_; }

 private:
  void Finish(bool completed, bool destroy = true);
  void ShowCount();
  float remaining_ = 0;
  float savedTimeScale_ = 1;
  int shown_ = -1;
  bool paused_ = false;
  bool finished_ = false;
};
