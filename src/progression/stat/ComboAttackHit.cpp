/*
 * Turns a hit count into a combo tier and clears the current tier after a pause.
 */
#include "progression/stat/ComboAttackHit.hpp"

#include <any>
#include <array>

#include "foundation/EventDispatcherExtension.hpp"

namespace Orvant::Stat {

namespace {

constexpr std::array<ComboAttack, 7> kHighestFirst = {
    ComboAttack::SickStyle, ComboAttack::SuchSkill, ComboAttack::Savage, ComboAttack::Awesome,
    ComboAttack::Burtal,    ComboAttack::Crazy,     ComboAttack::None};

}  // namespace

ComboAttack ComboAttackHit::comboAttack() {
  for (ComboAttack tier : kHighestFirst) {
    // Strictly below: a count of 20 skips Burtal (20) and gives Crazy (10), while 21 gives Burtal.
    if (static_cast<int>(tier) < _total) {
      _comboAttack = tier;
      return tier;
    }
  }
  // Reached for counts of 0 or less; _comboAttack keeps its earlier tier.
  return ComboAttack::None;
}

engine::Routine ComboAttackHit::ResetCombo() {
  co_await engine::WaitForSeconds{static_cast<float>(TIME_DEACTIVE_COMBO)};
  // Only the current tier is cleared; the count and the last tier stay.
  _comboAttackCur = ComboAttack::None;
  PostEvent(this, EventID::ComboAttackHit, std::any(ComboAttack::None));
}

}  // namespace Orvant::Stat
