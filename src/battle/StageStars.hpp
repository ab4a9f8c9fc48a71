#pragma once

/// How well a won stage went, as the result screen's stars: three for a win without a
/// second chance and with at least half the hero's health left, two for a win without a
/// second chance, one for a win that needed a continue or bought arrows.
struct StageStars {
  int stars = 0;
  /// Health the hero had left at the win, 0..100 (rounded down).
  int healthPercent = 0;
  /// The hero was revived or given arrows during the stage.
  bool secondChance = false;

  static constexpr int kMaxStars = 3;
  /// Health left (percent) that still earns the third star.
  static constexpr int kThreeStarHealth = 50;

  static StageStars For(float healthLeft, int maxHealth, int secondChances);
};
