/*
 * Runs a delayed call as a coroutine; the action is taken by value so it survives the wait.
 */
#include "foundation/E_Component.hpp"

namespace {
engine::Routine WaitThenCall(float seconds, engine::SmallFunction<void()> action) {
  co_await engine::WaitForSeconds{seconds};
  if (action) action();
}
}  // namespace

engine::RoutineId E_Component::delayFunction(float seconds, engine::SmallFunction<void()> action) {
  return StartCoroutine(WaitThenCall(seconds, std::move(action)));
}
