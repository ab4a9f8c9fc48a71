#pragma once
#include "progression/stat/TimeHealthLoop.hpp"

namespace Orvant::Stat {

/// Regeneration that adds its amount to the character's health, not rounded.
class AddHealthLoopTime : public TimeHealthLoop {
 public:
  using TimeHealthLoop::TimeHealthLoop;
  void ChangeHealth(float valueHealth) override;
};

}  // namespace Orvant::Stat
