#include "progression/stat/ComboHit.hpp"

#include <any>

#include "foundation/EventDispatcherExtension.hpp"
#include "progression/stat/ComboAttack.hpp"

namespace Orvant::Stat {

engine::Routine ComboHit::ResetCombo() {
  co_await engine::WaitForSeconds{TIME_DEACTIVE_COMBO};
  _total = 0;
  PostEvent(this, EventID::ComboHit, std::any(0));
  PostEvent(this, EventID::ComboAttackHit, std::any(ComboAttack::None));
}

float ComboHit::GetFinal(float damage) {
  return (_percent * static_cast<float>(_total) + 1) * damage;
}

}  // namespace Orvant::Stat
