#pragma once
#include <memory>
#include <vector>

#include "progression/stat/FinalValue.hpp"
#include "progression/stat/Stat.hpp"

namespace engine {
class Component;
}

namespace Orvant::Stat {

class Bonus;

/// A character attribute: a base value plus an ordered list of shared bonuses, its final
/// value recalculated on every change through the model. Attributes are owned by
/// std::shared_ptr (std::make_shared) so that bonuses and delayed removals can refer to them
/// without keeping them alive.
class Attribute : public Stat, public FinalValue, public std::enable_shared_from_this<Attribute> {
 public:
  Attribute(float baseValue, float multiplier);

  bool Enable() const { return _enable; }
  float FinalValue() const { return _finalValue; }

  void SetBaseValue(float value) override;
  void SetMultiplier(float value) override;

  /// The final value; the figure is ignored here.
  float GetFinal(float param) override;
  virtual float GetFinal(float param1, float param2);
  /// Brings the final value up to date with the base and the bonuses.
  virtual void Calculate();

  /// Appends the bonus (duplicates count again) and records this attribute among its parents.
  void AddBonus(const std::shared_ptr<Bonus>& bonus);
  /// Takes out the first occurrence; recalculates only when something was removed. The
  /// bonus keeps this attribute among its parents.
  bool RemoveBonus(const std::shared_ptr<Bonus>& bonus);
  /// Removes the bonus after `time` seconds of game time (frozen while the game is paused),
  /// or at once for a time of 0 or less. The wait runs on the persistent data manager; it
  /// cannot be cancelled and does nothing once this attribute or that manager is gone.
  void DelayRemoveBonus(float time, const std::shared_ptr<Bonus>& bonus);
  bool IsContain(const std::shared_ptr<Bonus>& bonus) const;
  size_t BonusCount() const { return _bonuses.size(); }

  /// The component that hosts the library's timed tasks: the persistent data manager, or null
  /// while the game is closing.
  static engine::Component* TimerHost();

 protected:
  /// Sums the bonuses' flat parts and multipliers in list order.
  void ApplyBonus();

  std::vector<std::shared_ptr<Bonus>> _bonuses;
  float _finalValue = 0;
  float _bonusValue = 0;
  float _bonusMultiplier = 0;
  bool _enable = false;
};

}  // namespace Orvant::Stat
