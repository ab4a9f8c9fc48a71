#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

/// The debug overlay of test mode: processor facts at the top, the smoothed frame time and
/// rate below them, in yellow. Shown only while `shownWhen` says so (the test flag).
class ShowFPS final : public engine::Component {
 public:
  engine::Ref<engine::Label> systemLabel;
  engine::Ref<engine::Label> frameLabel;
  /// The labels' parent, switched on and off with the flag.
  engine::Ref<engine::GameObject> panel;
  std::function<bool()> shownWhen;

  void Start() override;
  void Update() override;
  float smoothedFrameTime() const { return deltaTime_; }
  /// "16.7 ms (60 fps)" for a smoothed frame time in seconds.
  static std::string FrameText(float seconds);

 private:
  float deltaTime_ = 0;
  float sinceText_ = 1;
};
