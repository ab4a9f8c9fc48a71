/*
 * Passes the calculated damage through the linked modifiers, each working on the result of the one
 * before.
 */
#include "progression/stat/PlayerPhysicalDamage.hpp"

#include "progression/stat/ComboAttackHit.hpp"
#include "progression/stat/ComboHit.hpp"
#include "progression/stat/PhilosopherStone.hpp"
#include "progression/stat/TheLastBullet.hpp"

namespace Orvant::Stat {

void PlayerPhysicalDamage::SetComboHit(ComboHit* combo) {
  _comboHit = combo;
}

void PlayerPhysicalDamage::SetComboAttackHit(ComboAttackHit* combo) {
  _comboAttackHit = combo;
}

float PlayerPhysicalDamage::GetFinal(float) {
  float x = _finalValue;
  if (ComboHit* combo = _comboHit.get()) x = combo->GetFinal(x);
  if (_damageSuper) x = _damageSuper->GetFinal(x);
  // Last in the chain, so the stone's factor also multiplies what the combo and the last bullet
  // gave.
  if (_philosopherStone) x = _philosopherStone->GetFinal(x);
  return x;
}

}  // namespace Orvant::Stat
