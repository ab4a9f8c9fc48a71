#pragma once
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Routine.hpp"
#include "foundation/SingletonMonoDontDestroy.hpp"

/// One periodic piece of work of the game-time ticker.
struct ActionRepeatTimeOnGame {
  /// 0: only at tick 0; -1: every tick; n > 0: every tick that is a multiple of n.
  int timeRepeat = 0;
  std::function<void()> action;
};

/// A one-second tick in game time (it stands still while the game is paused) that counts
/// the time played and saves the profile every 10 seconds.
class CountTimeOnlineGame : public SingletonMonoDontDestroy<CountTimeOnlineGame> {
 public:
  static constexpr const char* kTypeName = "CountTimeOnlineGame";
  static constexpr int kSavePeriod = 10;

  int time = 0;
  bool isInit = false;
  std::map<int, ActionRepeatTimeOnGame> repeatActionWithTime;
  std::vector<int> removeActionIds;
  std::vector<int*> allWantCountUpTime;
  std::vector<int*> allWantCountDownTime;
  engine::RoutineId counttime = 0;

  /// Once only: registers the periodic work and starts the tick.
  void Init();
  /// Adds `action` under `key` unless that key already holds it.
  void RegisterListener(int key, ActionRepeatTimeOnGame action);
  void StartCountTime();
  /// One tick: what the loop does every second.
  void Tick();

  /// How many times the periodic save ran (for tests and the debug overlay).
  int savesDone() const { return saves_; }

 private:
  engine::Routine CountTimeInGame();
  static bool Due(int period, int tick);
  int saves_ = 0;
};
