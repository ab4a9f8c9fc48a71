/*
 * Gives health on a real-time clock through a coroutine on another component, which holds its unit
 * weakly and locks it once to read the interval and again to tick, so waiting never keeps the unit
 * alive.
 */
#include "progression/stat/TimeHealthLoop.hpp"

#include "engine/core/Component.hpp"
#include "progression/stat/BaseCharacterController.hpp"
#include "progression/stat/Health.hpp"
#include "progression/stat/StatController.hpp"

namespace Orvant::Stat {

void TimeHealthLoop::Run() {
  if (_isRunning) return;
  engine::Component* host = TimerHost();
  // Without a host the unit stays marked as not running, so a later Run can still start it.
  if (!host) return;
  auto self = std::static_pointer_cast<TimeHealthLoop>(shared_from_this());
  host->StartCoroutine(Ticks(self));
  _isRunning = true;
}

engine::Routine TimeHealthLoop::Ticks(std::weak_ptr<TimeHealthLoop> self) {
  for (;;) {
    float wait = 0;
    // The interval is read anew each round, so SetTime takes effect from the next wait.
    if (std::shared_ptr<TimeHealthLoop> live = self.lock())
      wait = live->_time;
    else
      co_return;
    // Real time, as every regeneration: a zero interval still waits a frame per tick.
    co_await engine::WaitForSecondsRealtime{wait};
    if (std::shared_ptr<TimeHealthLoop> live = self.lock())
      live->LoopRegen();
    else
      co_return;
  }
}

void TimeHealthLoop::LoopRegen() {
  if (!_pController || !_pController->isControl) return;
  StatController* stats = _pController->statController();
  if (!stats || !stats->health) return;
  float amount = GetFinal(stats->health->FinalValue());
  if (amount > 0) ChangeHealth(amount);
}

}  // namespace Orvant::Stat
