#pragma once
#include "engine/core/Routine.hpp"
#include "progression/stat/TimeHealthUnit.hpp"

namespace Orvant::Stat {

/// A repeating regeneration: every `Time` seconds of real time, while its character is under
/// control, its amount against the character's max health is given by ChangeHealth.
class TimeHealthLoop : public TimeHealthUnit {
 public:
  using TimeHealthUnit::TimeHealthUnit;

  /// Starts the ticks on the persistent data manager; a running loop is not started twice.
  /// The ticks end when this unit or that manager is gone.
  void Run() override;
  /// One tick: gives the amount when the character is under control and the amount is above 0.
  void LoopRegen();
  virtual void ChangeHealth(float /*valueHealth*/) {}

 private:
  static engine::Routine Ticks(std::weak_ptr<TimeHealthLoop> self);
};

}  // namespace Orvant::Stat
