#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Label;
}

/// The debug overlay of test mode: processor facts at the top, the smoothed frame time and
/// rate below them, in yellow.
class ShowFPS final : public engine::Component {
 public:
  engine::Ref<engine::Label> systemLabel;
  engine::Ref<engine::Label> frameLabel;

  void Start() override;
  void Update() override;
  float smoothedFrameTime() const { return deltaTime_; }
  /// "16.7 ms (60 fps)" for a smoothed frame time in seconds.
  static std::string FrameText(float seconds);

 private:
  float deltaTime_ = 0;
  float sinceText_ = 1;
};
