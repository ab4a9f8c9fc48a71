#pragma once
#include <any>

#include "foundation/EventDispatcher.hpp"

/// Shortcuts any component uses to reach the scene's event bus.
struct EventDispatcherExtension {
  /// Registers `callback` owned by `sender` (key ListenerKey::Of(sender, handler)).
  static ListenerKey RegisterListener(engine::Component* sender, EventID eventID,
                                      EventCallback callback, int64_t handler = 0);
  /// Removes one registration of `sender`; does nothing when the scene has no event bus, so
  /// it is safe from OnDisable/OnDestroy while a scene is torn down.
  static bool RemoveListener(engine::Component* sender, EventID eventID, int64_t handler = 0);
  static void PostEvent(engine::Component* sender, EventID eventID, const std::any& param);
  static void PostEvent(engine::Component* sender, EventID eventID);
};

// Free forms, so components write RegisterListener(this, ...) and PostEvent(this, ...).
inline ListenerKey RegisterListener(engine::Component* sender, EventID eventID,
                                    EventCallback callback, int64_t handler = 0) {
  return EventDispatcherExtension::RegisterListener(sender, eventID, std::move(callback), handler);
}
inline bool RemoveListener(engine::Component* sender, EventID eventID, int64_t handler = 0) {
  return EventDispatcherExtension::RemoveListener(sender, eventID, handler);
}
inline void PostEvent(engine::Component* sender, EventID eventID, const std::any& param) {
  EventDispatcherExtension::PostEvent(sender, eventID, param);
}
inline void PostEvent(engine::Component* sender, EventID eventID) {
  EventDispatcherExtension::PostEvent(sender, eventID);
}
