#pragma once
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/SmallFunction.hpp"

namespace engine {

/// A list of listeners called in the order they were added (button clicks, value changes).
template <class... Args>
class UIEvent {
 public:
  /// Kept in place: adding a listener of a few captures allocates nothing but its slot.
  using Listener = SmallFunction<void(Args...)>;
  /// Returns an id for RemoveListener.
  int AddListener(Listener fn) {
    listeners_.push_back({++next_, std::move(fn)});
    return next_;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }
  /// Listeners may add or remove listeners while being called.
  /// Those in the list when it starts are called, in a copy kept per nesting depth, so
  /// invoking allocates nothing once warm.
  void Invoke(Args... args) const {
    Walk walk;
    walk.list.assign(listeners_.begin(), listeners_.end());
    for (auto& [id, fn] : walk.list)
      if (fn) fn(args...);
  }

 private:
  using List = std::vector<std::pair<int, Listener>>;
  // The copy an Invoke walks: one list per depth of Invokes within Invokes, for the run.
  struct Walk {
    Walk() : list(Take()) {}
    ~Walk() {
      list.clear();
      --Depth();
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
    List& list;

   private:
    static size_t& Depth() {
      thread_local size_t depth = 0;
      return depth;
    }
    static List& Take() {
      // Held by pointer: a deeper one made later must not move the lists in use.
      thread_local std::vector<std::unique_ptr<List>> lists;
      size_t& depth = Depth();
      if (lists.size() <= depth) lists.push_back(std::make_unique<List>());
      return *lists[depth++];
    }
  };
  List listeners_;
  int next_ = 0;
};

}  // namespace engine
