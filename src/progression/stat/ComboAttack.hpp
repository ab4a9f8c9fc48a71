#pragma once

namespace Orvant::Stat {

/// Combo tiers; each value is the hit count the tier needs to exceed.
enum class ComboAttack : int {
  None = 0,
  Crazy = 10,
  Burtal = 20,
  Awesome = 40,
  Savage = 60,
  SuchSkill = 80,
  SickStyle = 100,
};

}  // namespace Orvant::Stat
