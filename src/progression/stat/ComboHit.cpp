/*
 * Ends the hit combo after a pause, zeroing the count before the two events go out so that their
 * handlers do not read the old total.
 */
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

}  // namespace Orvant::Stat
