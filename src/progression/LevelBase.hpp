#pragma once
#include <vector>

#include "engine/core/SmallFunction.hpp"

struct LevelChangeEventArgs {
  int NewLevel = 0;
  int OldLevel = 0;
};

/// A level between a minimum and a maximum that announces every change.
class LevelBase {
 public:
  /// Kept in place, so announcing a change copies the listeners without allocating.
  using LevelChangeHandler =
      engine::SmallFunction<void(LevelBase& sender, const LevelChangeEventArgs&)>;

  LevelBase() = default;
  virtual ~LevelBase() = default;

  int Lv() const { return _level; }
  /// Clamps to -1 … LevelMax without announcing.
  void SetLv(int level);
  int LevelMin() const { return _LevelMin; }
  void SetLevelMin(int level) { _LevelMin = level; }
  int LevelMax() const { return _LevelMax; }
  void SetLevelMax(int level) { _LevelMax = level; }
  /// The next level, or LevelMax at the top.
  int LevelNext() const { return _level < _LevelMax ? _level + 1 : _LevelMax; }

  /// One level up, capped at LevelMax, then announced.
  void IncreaseCurrentLevel();
  /// Clamps like SetLv, then announces the new and the old level.
  void SetLevel(int targetLevel);

  /// Handlers run in the order they were added; the id removes one again.
  int AddLevelChangeListener(LevelChangeHandler handler);
  void RemoveLevelChangeListener(int id);

 protected:
  /// Called after every change of the level, before it is announced.
  virtual void OnLevelSet() {}
  void ChangeLevel(int newLevel);
  void Announce(int newLevel, int oldLevel);

  int _level = 0;
  int _LevelMin = 0;
  int _LevelMax = 100;

 private:
  struct Listener {
    int id;
    LevelChangeHandler handler;
  };
  std::vector<Listener> listeners_;
  std::vector<Listener> announcing_;  // the copy an Announce walks, its capacity kept
  int announceDepth_ = 0;
  int nextListenerId_ = 1;
};
