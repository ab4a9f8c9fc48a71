#include "progression/LevelBase.hpp"

#include <algorithm>

void LevelBase::SetLv(int level) {
  _level = std::clamp(level, -1, std::max(-1, _LevelMax));
  OnLevelSet();
}

void LevelBase::ChangeLevel(int newLevel) {
  const int old = _level;
  SetLv(newLevel);
  Announce(_level, old);
}

void LevelBase::Announce(int newLevel, int oldLevel) {
  const LevelChangeEventArgs args{newLevel, oldLevel};
  // Copy: a handler may add or remove listeners.
  const auto listeners = listeners_;
  for (const auto& l : listeners) l.handler(*this, args);
}

void LevelBase::IncreaseCurrentLevel() {
  ChangeLevel(std::min(_level + 1, _LevelMax));
}

void LevelBase::SetLevel(int targetLevel) {
  ChangeLevel(targetLevel);
}

int LevelBase::AddLevelChangeListener(LevelChangeHandler handler) {
  listeners_.push_back({nextListenerId_, std::move(handler)});
  return nextListenerId_++;
}

void LevelBase::RemoveLevelChangeListener(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}
