/*
 * Runs keyed actions and shared counters from one coroutine that ticks every second of game time.
 * Init registers the actions and starts the loop. Each tick then advances the clock, moves the
 * counters, drops the keys queued for removal and runs what is due, in ascending key order.
 */
#include "rewards/CountTimeOnlineGame.hpp"

#include <algorithm>
#include <exception>

#include "engine/core/Log.hpp"
#include "profile/DataAccount.hpp"
#include "profile/GameNewManager.hpp"
#include "profile/ResourcesUtil.hpp"

namespace {

bool PlayerReady() {
  ResourcesUtil* store = ResourcesUtil::Instance();
  return store && store->IsInitedDataPlayer;
}

}  // namespace

void CountTimeOnlineGame::Init() {
  if (isInit) return;
  isInit = true;
  RegisterListener(0, {kSavePeriod, [this] {
                         if (!PlayerReady()) return;
                         GameNewManager* data = GameNewManager::Instance();
                         if (!data) return;
                         data->SaveDataPlayerCreated();
                         data->SaveDataAccount();
                         ++saves_;
                       }});
  RegisterListener(1, {1, [] {
                         if (!PlayerReady()) return;
                         GameNewManager* data = GameNewManager::Instance();
                         if (data && data->dataAccount)
                           ++data->dataAccount->dataOnlineGift.timeInGameFromLastReceive;
                       }});
  // Remote configuration and the version check run on their own; these keep their slots.
  RegisterListener(2, {3, [] {}});
  RegisterListener(3, {2, [] {}});
  StartCountTime();
}

// The first registration of a key wins. A key queued for removal still blocks a new one until the
// next tick erases it.
void CountTimeOnlineGame::RegisterListener(int key, ActionRepeatTimeOnGame action) {
  if (repeatActionWithTime.count(key)) return;
  repeatActionWithTime[key] = std::move(action);
}

void CountTimeOnlineGame::StartCountTime() {
  counttime = StartCoroutine(CountTimeInGame());
}

// With a period of 10, tick 20 is due and tick 25 is not; periods below -1 are never due.
bool CountTimeOnlineGame::Due(int period, int tick) {
  if (period == -1) return true;
  if (period == 0) return tick == 0;
  return period > 0 && tick % period == 0;
}

void CountTimeOnlineGame::Tick() {
  ++time;
  // The integers belong to others, so a pointer must be taken out of the list before its integer
  // goes away.
  for (int* up : allWantCountUpTime)
    if (up) ++*up;
  for (int* down : allWantCountDownTime)
    if (down) --*down;
  // Erased before the loop below, so an action can queue its own key while the map is being
  // walked; it goes at the next tick.
  for (int key : removeActionIds) repeatActionWithTime.erase(key);
  removeActionIds.clear();
  for (auto& [key, repeat] : repeatActionWithTime) {
    if (!repeat.action || !Due(repeat.timeRepeat, time)) continue;
    // Caught per action, so one failure neither skips the remaining actions nor ends the ticking
    // coroutine.
    try {
      repeat.action();
    } catch (const std::exception& e) {
      engine::Debug::LogWarning("Periodic action " + std::to_string(key) + " failed: " + e.what());
    } catch (...) {
      engine::Debug::LogWarning("Periodic action " + std::to_string(key) + " failed");
    }
  }
}

engine::Routine CountTimeOnlineGame::CountTimeInGame() {
  for (;;) {
    // Game time: the tick stops while the game is paused.
    co_await engine::WaitForSeconds{1};
    Tick();
  }
}
