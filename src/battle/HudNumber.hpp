#pragma once
#include <array>

#include "engine/ui/Graphic.hpp"

/// A whole number on a canvas, drawn digit by digit from the font's cached glyph
/// textures: a counter that changes every shot lays nothing out and allocates nothing.
class HudNumber final : public engine::Graphic {
 public:
  enum class Align { Left, Center, Right };
  float fontSize = 48;
  bool bold = true;
  Align alignment = Align::Center;
  bool shadow = true;
  engine::Color shadowColor = engine::Color(0, 0, 0, 0.45f);

  HudNumber() { raycastTarget = false; }
  void SetValue(long long v);
  long long value() const { return value_; }
  /// The number as text, for tests and logs.
  const char* text() const { return digits_.data(); }
  void DrawGraphic(float alpha) override;

 private:
  void Measure(int px, int style);
  long long value_ = 0;
  std::array<char, 24> digits_{'0', '\0'};
  int measuredPx_ = -1, measuredStyle_ = -1;
  std::array<float, 11> advance_{};  // '0'..'9', '-'
  float height_ = 0;
};
