#pragma once
#include <memory>

#include "engine/core/Object.hpp"
#include "progression/stat/PhysicalDamage.hpp"

namespace Orvant::Stat {

class PlayerController;
class ComboHit;
class ComboAttackHit;
class PhilosopherStone;
class TheLastBullet;

/// The player's damage, with the hit combo, the last bullet and the philosopher stone
/// applied in that order when linked.
class PlayerPhysicalDamage : public PhysicalDamage {
 public:
  PlayerPhysicalDamage(PlayerController* pController, float baseValue, float multiplier)
      : PhysicalDamage(baseValue, multiplier), _pController(pController) {}

  void SetComboHit(ComboHit* combo);
  /// Kept, but it takes no part in damage.
  void SetComboAttackHit(ComboAttackHit* combo);
  void SetPhilosopherStone(std::shared_ptr<PhilosopherStone> stone) {
    _philosopherStone = std::move(stone);
  }
  void SetDamageSuper(std::shared_ptr<TheLastBullet> bullet) { _damageSuper = std::move(bullet); }

  using Attribute::GetFinal;
  /// The damage of the next shot; the figure is ignored. Evaluating it spends a due last
  /// bullet.
  float GetFinal(float param) override;

 private:
  engine::Ref<ComboHit> _comboHit;
  engine::Ref<ComboAttackHit> _comboAttackHit;
  std::shared_ptr<PhilosopherStone> _philosopherStone;
  std::shared_ptr<TheLastBullet> _damageSuper;
  PlayerController* _pController;
};

}  // namespace Orvant::Stat
