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
  // A copy: a handler may add or remove listeners. The outermost Announce walks a kept
  // one; one nested in a handler makes its own.
  if (announceDepth_ > 0) {
    const auto listeners = listeners_;
    for (const auto& l : listeners) l.handler(*this, args);
    return;
  }
  ++announceDepth_;
  announcing_.assign(listeners_.begin(), listeners_.end());
  for (const auto& l : announcing_) l.handler(*this, args);
  announcing_.clear();
  --announceDepth_;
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
