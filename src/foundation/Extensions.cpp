/*
 * Runs a callback after a real-time wait, as a coroutine on a given component.
 */
#include "foundation/Extensions.hpp"

engine::RoutineId Extensions::StartDelayMethod(engine::Component* component, float time,
                                               engine::SmallFunction<void()> callback) {
  // Without a component nothing starts and the callback is dropped uncalled.
  if (!component) return 0;
  return component->StartCoroutine(Delay(time, std::move(callback)));
}

engine::Routine Extensions::Delay(float time, engine::SmallFunction<void()> callback) {
  co_await engine::WaitForSecondsRealtime{time};
  if (callback) callback();
}
