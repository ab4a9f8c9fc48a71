#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/SmallFunction.hpp"
#include "foundation/EventID.hpp"
#include "foundation/SingletonMono.hpp"

/// A listener's callback: the component that posted and the event's payload (may be empty).
/// Kept in place (a lambda with a few captures), so registering allocates nothing once warm.
using EventCallback = engine::SmallFunction<void(engine::Component* sender, const std::any& param)>;

/// Identity of a registration, since callbacks themselves cannot be compared: the owner's
/// instance id (0 for none) and a handler number that tells one owner's handlers apart.
struct ListenerKey {
  int ownerId = 0;
  int64_t handler = 0;
  bool operator==(const ListenerKey&) const = default;
  static ListenerKey Of(const engine::Object* owner, int64_t handler = 0) {
    return {owner ? owner->GetInstanceID() : 0, handler};
  }
};

/// The scene's event bus: listeners per identifier, called at once in registration order.
/// Main thread only.
class EventDispatcher : public SingletonMono<EventDispatcher> {
 public:
  static constexpr const char* kTypeName = "EventDispatcher";

  /// Adds a callback owned by `owner` under ListenerKey::Of(owner, handler). The same key may
  /// be registered more than once; each registration is called. Once the owner is destroyed
  /// the callback is never called again.
  ListenerKey RegisterListener(EventID eventID, engine::Object* owner, EventCallback callback,
                               int64_t handler = 0);
  /// Adds a callback without an owner; the returned key is unique and removes it.
  ListenerKey RegisterListener(EventID eventID, EventCallback callback);
  /// Calls every listener of `eventID`. A callback that throws is logged and unregistered;
  /// the others still run and nothing reaches the poster.
  void PostEvent(EventID eventID, engine::Component* sender, const std::any& param = {});
  /// Removes the first registration under `key`; false when there was none.
  bool RemoveListener(EventID eventID, ListenerKey key);
  bool RemoveListener(EventID eventID, const engine::Object* owner, int64_t handler = 0) {
    return RemoveListener(eventID, ListenerKey::Of(owner, handler));
  }
  /// Drops empty callbacks and those whose owner has been destroyed.
  void RemoveRedundancies();
  void ClearAllListener();
  /// Number of identifiers that have at least one listener.
  size_t ListenerCount() const { return _listenersDict.size(); }
  /// Number of registrations under one identifier.
  size_t ListenerCount(EventID eventID) const;

 private:
  struct Entry {
    ListenerKey key;
    bool owned = false;
    engine::Ref<engine::Object> owner;
    EventCallback callback;
    bool Gone() const;
  };
  using List = std::vector<std::shared_ptr<Entry>>;

  void Drop(EventID eventID, const std::shared_ptr<List>& list, size_t index);

  std::map<EventID, std::shared_ptr<List>> _listenersDict;
  int64_t nextAnonymous_ = 0;
};
