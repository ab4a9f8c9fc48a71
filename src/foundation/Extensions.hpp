#pragma once
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/SmallFunction.hpp"

/// Delayed calls in real time, usable on any component.
struct Extensions {
  /// Starts Delay(time, callback) on `component`; it keeps counting while the game is paused.
  static engine::RoutineId StartDelayMethod(engine::Component* component, float time,
                                            engine::SmallFunction<void()> callback = nullptr);
  /// Waits `time` real seconds, then calls `callback` when there is one.
  static engine::Routine Delay(float time, engine::SmallFunction<void()> callback = nullptr);
};
