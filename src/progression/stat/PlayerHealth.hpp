#pragma once
#include <memory>

#include "progression/stat/Health.hpp"

namespace Orvant::Stat {

class PlayerController;
class HealthUnit;
class AddHealthLoopTime;

/// The player's health: starts full, follows a rising max health, tells the event bus of
/// every change (ChangeHP), and holds the health given on attacks, hits taken, kills and by
/// a regeneration loop.
class PlayerHealth : public Health {
 public:
  PlayerHealth(PlayerController* pController, float baseValue, float multiplier);

  PlayerController* pController() const;

  /// Stores `value` clamped to [0, max] (the previous value is not remembered), then posts
  /// ChangeHP with this health as payload.
  void SetHp(float value) override;
  /// A higher max adds the difference to the current health; a lower one leaves it.
  void Calculate() override;

  const std::shared_ptr<HealthUnit>& ValueWhenAttack() const { return _valueWhenAttack; }
  void SetValueWhenAttack(std::shared_ptr<HealthUnit> unit) { _valueWhenAttack = std::move(unit); }
  const std::shared_ptr<HealthUnit>& ValueWhenBeAttacked() const { return _valueWhenBeAttacked; }
  void SetValueWhenBeAttacked(std::shared_ptr<HealthUnit> unit) {
    _valueWhenBeAttacked = std::move(unit);
  }
  const std::shared_ptr<HealthUnit>& ValueWhenKillEnemy() const { return _valueWhenKillEnemy; }
  void SetValueWhenKillEnemy(std::shared_ptr<HealthUnit> unit) {
    _valueWhenKillEnemy = std::move(unit);
  }
  const std::shared_ptr<AddHealthLoopTime>& HealthLoop() const { return _addHealthLoopTime; }

  void AddWhenAttack();
  void AddWhenBeAttacked();
  void AddWhenKillEnemy();
  /// Regeneration every `time` seconds: makes the loop unit when there is none, adds the
  /// bonus to it and starts it.
  void Set_AddHealthLoopTime(float time, const std::shared_ptr<class Bonus>& bonus);
  void ReduceHealthWhenInit() {}

  /// The unit's amount against max health, when there is a unit; 0 otherwise.
  float GetHealthRegen(const std::shared_ptr<HealthUnit>& unit) const;

 private:
  void AddRounded(const std::shared_ptr<HealthUnit>& unit);

  std::shared_ptr<HealthUnit> _valueWhenAttack;
  std::shared_ptr<HealthUnit> _valueWhenBeAttacked;
  std::shared_ptr<HealthUnit> _valueWhenKillEnemy;
  std::shared_ptr<AddHealthLoopTime> _addHealthLoopTime;
};

}  // namespace Orvant::Stat
