/*
 * Forwards a component's register, remove and post calls to the scene's one EventDispatcher,
 * passing the component on as owner or sender.
 */
#include "foundation/EventDispatcherExtension.hpp"

ListenerKey EventDispatcherExtension::RegisterListener(engine::Component* sender, EventID eventID,
                                                       EventCallback callback, int64_t handler) {
  return EventDispatcher::Instance()->RegisterListener(eventID, sender, std::move(callback),
                                                       handler);
}

bool EventDispatcherExtension::RemoveListener(engine::Component* sender, EventID eventID,
                                              int64_t handler) {
  // Instance() creates a bus when it finds none, so a removal during teardown has to stop here
  // first. Registering and posting have no such test and may create one.
  if (EventDispatcher::IsNull()) return false;
  return EventDispatcher::Instance()->RemoveListener(eventID, sender, handler);
}

void EventDispatcherExtension::PostEvent(engine::Component* sender, EventID eventID,
                                         const std::any& param) {
  EventDispatcher::Instance()->PostEvent(eventID, sender, param);
}

void EventDispatcherExtension::PostEvent(engine::Component* sender, EventID eventID) {
  EventDispatcher::Instance()->PostEvent(eventID, sender, std::any{});
}
