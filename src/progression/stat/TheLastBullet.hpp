#pragma once
#include "progression/stat/IndependantAttribute.hpp"

namespace Orvant::Stat {

/// Every `BulletGetDamage` counted shots, the next evaluated shot is multiplied by this
/// effect's final value.
class TheLastBullet : public IndependantAttribute {
 public:
  int BulletGetDamage() const { return _bulletGetDamage; }
  /// Also switches the effect on.
  void SetBulletGetDamage(int shots) {
    _bulletGetDamage = shots;
    _enable = true;
  }
  int CurrentBullet() const { return _currentBullet; }
  void SetCurrentBullet(int count) { _currentBullet = count; }
  void IncreaseBullet() { ++_currentBullet; }

  using Attribute::GetFinal;
  /// Unchanged below the count; at it, spends the count and multiplies by the final value.
  float GetFinal(float damage) override;

 private:
  int _bulletGetDamage = 0;
  int _currentBullet = 0;
};

}  // namespace Orvant::Stat
