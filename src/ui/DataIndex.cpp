#include "ui/DataIndex.hpp"

#include <algorithm>

void DataIndex::SetIndex(int value) {
  if (value == index) return;
  lastIndex = index;
  index = value;
  // A listener may leave or join while it is told; the others still hear this change.
  std::vector<Listener> now = listeners_;
  for (const Listener& l : now) {
    bool still = std::any_of(listeners_.begin(), listeners_.end(),
                             [&](const Listener& o) { return o.id == l.id; });
    if (still && l.call) l.call();
  }
}

int DataIndex::AddListener(std::function<void()> onChangeIndex) {
  int id = nextId_++;
  listeners_.push_back({id, std::move(onChangeIndex)});
  return id;
}

void DataIndex::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void DataIndex::RemoveAllListeners() {
  listeners_.clear();
}
