#pragma once
#include <memory>

namespace engine {
class Transform;
}

namespace Orvant::Stat {

class BaseCharacterController;
class PlayerController;
class PhysicalDamage;
class PhysicalDefense;
class Health;

/// A character's damage, defence and health attributes and the health changes the rest of
/// the game asks for.
class StatController {
 public:
  virtual ~StatController();

  std::shared_ptr<PhysicalDamage> physicalDamage;
  std::shared_ptr<PhysicalDefense> physicalDefense;
  std::shared_ptr<Health> health;

  virtual void Reset() = 0;
  virtual void Dead() = 0;
  /// Remembers the owner.
  virtual void InitStats(BaseCharacterController& controller);

  void SetFullHp();
  /// Re-clamps the current health after a change of max health.
  void UpdateHp();
  void ReduceHealth(float healthValue, engine::Transform* posToShow = nullptr, bool isCrit = false);
  void ReduceHealthEachTime(float healthValue, engine::Transform* posToShow = nullptr);
  void AddHealth(float healthValue);
  /// `bonusHeal` is an absolute amount.
  void AddPercentHealth(float bonusHeal, engine::Transform* posToShow = nullptr);
  void ReducePercentHealth(float percent, engine::Transform* posToShow = nullptr);
  void OnAttackToPlayerController(PlayerController& /*controller*/) {}

 protected:
  BaseCharacterController* _controller = nullptr;
};

}  // namespace Orvant::Stat
