#include "foundation/EventDispatcher.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Recycling.hpp"

namespace {
// Most identifiers have a handful of listeners; the language change has one per text.
constexpr size_t kListReserve = 16;
}  // namespace

bool EventDispatcher::Entry::Gone() const {
  if (!owned) return false;
  engine::Object* o = owner.get();
  return !o || o->IsDestroying();
}

ListenerKey EventDispatcher::RegisterListener(EventID eventID, engine::Object* owner,
                                              EventCallback callback, int64_t handler) {
  // Entries' memory is reused and each list keeps its capacity, so a listener joining
  // again (a screen shown anew, a component started) allocates nothing.
  auto entry = std::allocate_shared<Entry>(engine::Recycling<Entry>{});
  entry->key = ListenerKey::Of(owner, handler);
  entry->owned = owner != nullptr;
  entry->owner = owner;
  entry->callback = std::move(callback);
  auto& list = _listenersDict[eventID];
  if (!list) {
    list = std::make_shared<List>();
    list->reserve(kListReserve);
  }
  list->push_back(std::move(entry));
  return ListenerKey::Of(owner, handler);
}

ListenerKey EventDispatcher::RegisterListener(EventID eventID, EventCallback callback) {
  // Negative handler numbers are ours; owners' handlers are their own business.
  int64_t handler = --nextAnonymous_;
  return RegisterListener(eventID, nullptr, std::move(callback), handler);
}

void EventDispatcher::Drop(EventID eventID, const std::shared_ptr<List>& list, size_t index) {
  list->erase(list->begin() + static_cast<std::ptrdiff_t>(index));
  if (!list->empty()) return;
  auto it = _listenersDict.find(eventID);
  if (it != _listenersDict.end() && it->second == list) _listenersDict.erase(it);
}

void EventDispatcher::PostEvent(EventID eventID, engine::Component* sender, const std::any& param) {
  auto it = _listenersDict.find(eventID);
  if (it == _listenersDict.end()) return;
  // Hold the list itself: a callback may clear the map or remove this identifier.
  std::shared_ptr<List> list = it->second;
  size_t count = list->size();
  for (size_t i = 0; i < count && i < list->size(); ++i) {
    std::shared_ptr<Entry> entry = (*list)[i];
    if (entry->Gone()) {
      // Calling into a freed owner would crash; it has left without unregistering.
      Drop(eventID, list, i);
      --i;
      --count;
      continue;
    }
    std::string failure;
    try {
      entry->callback(sender, param);
      continue;
    } catch (const std::exception& e) {
      failure = e.what();
    } catch (...) {
      failure = "unknown error";
    }
    engine::Debug::LogError("EventDispatcher: a listener of " + std::string(EventIDName(eventID)) +
                            " failed and was removed: " + failure);
    // The callback may have changed the list before failing; drop the entry itself.
    auto pos = std::find(list->begin(), list->end(), entry);
    if (pos == list->end()) continue;
    auto at = static_cast<size_t>(pos - list->begin());
    Drop(eventID, list, at);
    if (at < count) --count;
    if (at <= i) --i;
  }
}

bool EventDispatcher::RemoveListener(EventID eventID, ListenerKey key) {
  auto it = _listenersDict.find(eventID);
  if (it == _listenersDict.end()) return false;
  std::shared_ptr<List> list = it->second;
  for (size_t i = 0; i < list->size(); ++i)
    if ((*list)[i]->key == key) {
      Drop(eventID, list, i);
      return true;
    }
  return false;
}

void EventDispatcher::RemoveRedundancies() {
  for (auto it = _listenersDict.begin(); it != _listenersDict.end();) {
    List& list = *it->second;
    for (size_t i = list.size(); i-- > 0;)
      if (!list[i]->callback || list[i]->Gone())
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    it = list.empty() ? _listenersDict.erase(it) : std::next(it);
  }
}

void EventDispatcher::ClearAllListener() {
  _listenersDict.clear();
}

size_t EventDispatcher::ListenerCount(EventID eventID) const {
  auto it = _listenersDict.find(eventID);
  return it == _listenersDict.end() ? 0 : it->second->size();
}
