/*
 * Spends the required number of counted shots to multiply one damage value, keeping any surplus.
 */
#include "progression/stat/TheLastBullet.hpp"

namespace Orvant::Stat {

float TheLastBullet::GetFinal(float damage) {
  if (_currentBullet < _bulletGetDamage) return damage;
  _currentBullet -= _bulletGetDamage;
  return _finalValue * damage;
}

}  // namespace Orvant::Stat
