#include "ui/DataIndex.hpp"

#include <algorithm>

void DataIndex::SetIndex(int value) {
  if (value == index) return;
  lastIndex = index;
  index = value;
  // A listener may leave or join while it is told; the others still hear this change,
  // and those who joined meanwhile do not. Ids grow in joining order, so the next one to
  // tell is the first with a higher id than the last told (no copy of the list to make).
  const int end = nextId_;
  int told = 0;
  for (;;) {
    auto next = std::find_if(listeners_.begin(), listeners_.end(),
                             [&](const Listener& l) { return l.id > told && l.id < end; });
    if (next == listeners_.end()) break;
    told = next->id;
    Call call = next->call;  // the list may move while it runs
    if (call) call();
  }
}

int DataIndex::AddListener(Call onChangeIndex) {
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
