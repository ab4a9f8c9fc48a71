#pragma once
#include <functional>
#include <string>

/// What a counting animation needs from a text label: set its text and tween its scale.
/// Either may be empty.
struct NumberLabel {
  std::function<void(const std::string& text)> setText;
  std::function<void(float targetScale, float seconds)> tweenScale;
};
