#pragma once

namespace engine {

/// Shapes of a tween's progress over time.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

/// Evaluates ease curves: 0 at t = 0 and 1 at t = 1; back and elastic overshoot between.
class Easing {
 public:
  static float Evaluate(Ease ease, float t);
};

}  // namespace engine
