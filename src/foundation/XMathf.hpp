#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.hpp"
#include "engine/core/Routine.hpp"

/// Colour-to-text helpers and a real-time wait.
class XMathf {
 public:
  /// f clamped to 0..1, times 255, truncated.
  static uint8_t ToByte(float f);
  /// "RRGGBB" in upper-case hex; alpha is ignored.
  static std::string ToRGBHex(engine::Color color);
  /// "[RRGGBB]text[-]".
  static std::string ToNGUITextFormat(std::string_view text, engine::Color color);
  static std::string ToNGUITextFormat(std::string_view text, std::string_view hex);
  /// Yields once per frame until `delay` real seconds have passed since it started.
  static engine::Routine WaitForRealSeconds(float delay);
};
