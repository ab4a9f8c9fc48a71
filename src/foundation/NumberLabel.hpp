#pragma once
#include <string>

#include "engine/core/SmallFunction.hpp"

/// What a counting animation needs from a text label: set its text and tween its scale.
/// Either may be empty. Both are kept in place, so a count started again allocates nothing.
struct NumberLabel {
  engine::SmallFunction<void(const std::string& text)> setText;
  engine::SmallFunction<void(float targetScale, float seconds)> tweenScale;
};
