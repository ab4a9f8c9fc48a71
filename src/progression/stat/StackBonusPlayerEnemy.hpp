#pragma once
#include "engine/core/Object.hpp"
#include "foundation/EventDispatcher.hpp"
#include "progression/stat/StackBonus.hpp"

namespace Orvant::Stat {

/// A stack bonus that grows by one each time the player hits an ordinary enemy
/// (PlayerAttackNormalEnemy on the scene's event bus), up to its maximum.
class StackBonusPlayerEnemy : public StackBonus {
 public:
  StackBonusPlayerEnemy(int stack, float baseValue, float multiplier);
  /// Leaves the bus it listened on, when that bus still exists.
  ~StackBonusPlayerEnemy() override;

  /// One more stack below the maximum, then every attribute holding it recalculates.
  void IncreaseStack() override;

 private:
  engine::Ref<EventDispatcher> _bus;
  ListenerKey _listener;
};

}  // namespace Orvant::Stat
