#include "battle/StageStars.hpp"

#include <algorithm>
#include <cmath>

StageStars StageStars::For(float healthLeft, int maxHealth, int secondChances) {
  StageStars s;
  float ratio =
      maxHealth > 0 ? std::clamp(healthLeft / static_cast<float>(maxHealth), 0.f, 1.f) : 0.f;
  // A tiny epsilon so 50 of 100 reads 50, not 49, after the float division.
  s.healthPercent = static_cast<int>(std::floor(ratio * 100.f + 1e-3f));
  s.secondChance = secondChances > 0;
  if (s.secondChance)
    s.stars = 1;
  else
    s.stars = s.healthPercent >= kThreeStarHealth ? 3 : 2;
  return s;
}
