/*
 * Scales damage linearly with the count: at percent 0.1, 5 hits turn 100 into 150.
 */
#include "progression/stat/ComboCounter.hpp"

namespace Orvant::Stat {

float ComboCounter::GetFinal(float damage) {
  return (_percent * static_cast<float>(_total) + 1) * damage;
}

}  // namespace Orvant::Stat
