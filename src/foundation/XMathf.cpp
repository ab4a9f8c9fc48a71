/*
 * Turns colours into hex text and bracketed colour tags, the colour overload of ToNGUITextFormat
 * going through ToRGBHex and ToByte, and provides a coroutine that waits on real time.
 */
#include "foundation/XMathf.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "foundation/UtilityGame.hpp"

uint8_t XMathf::ToByte(float f) {
  // Clamping first keeps the product within 0..255, which the cast needs; 0.5 gives 127.
  f = std::clamp(f, 0.0f, 1.0f);
  return static_cast<uint8_t>(f * 255.0f);
}

std::string XMathf::ToRGBHex(engine::Color c) {
  return UtilityGame::Format("{0:X2}{1:X2}{2:X2}", {ToByte(c.r), ToByte(c.g), ToByte(c.b)});
}

std::string XMathf::ToNGUITextFormat(std::string_view text, engine::Color color) {
  return ToNGUITextFormat(text, ToRGBHex(color));
}

std::string XMathf::ToNGUITextFormat(std::string_view text, std::string_view hex) {
  std::string out(1, '[');
  out.append(hex);
  out += ']';
  out.append(text);
  out += "[-]";
  return out;
}

engine::Routine XMathf::WaitForRealSeconds(float delay) {
  // A delay of zero or less finishes without yielding a frame.
  const double until = engine::Time::realtimeSinceStartup + delay;
  while (engine::Time::realtimeSinceStartup < until) co_await engine::NextFrame{};
}
