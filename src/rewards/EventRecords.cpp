/*
 * Raises the stored roll count and then posts an event without a sender.
 */
#include "foundation/EventDispatcher.hpp"
#include "profile/UserDataEventWheel.hpp"

void UserDataEventWheel::IncreaseEventWheelRoll(int count) {
  roll += count;
  if (EventDispatcher* bus = EventDispatcher::Instance())
    bus->PostEvent(EventID::UpdateNotiEvent, nullptr);
}
