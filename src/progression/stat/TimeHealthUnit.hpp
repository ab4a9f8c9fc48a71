#pragma once
#include "progression/stat/HealthUnit.hpp"

namespace Orvant::Stat {

class BaseCharacterController;

/// A health amount given on a clock, every `Time` seconds.
class TimeHealthUnit : public HealthUnit {
 public:
  explicit TimeHealthUnit(BaseCharacterController* pController) : _pController(pController) {}

  float Time() const { return _time; }
  /// Stores the interval and switches the unit on.
  void SetTime(float seconds) {
    _time = seconds;
    _enable = true;
  }
  bool IsRunning() const { return _isRunning; }
  virtual void Run() {}

 protected:
  BaseCharacterController* _pController;
  float _time = 5;
  bool _isRunning = false;
};

}  // namespace Orvant::Stat
