#pragma once
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/SmallFunction.hpp"

/// Common base of the game's components; adds delayed calls in game time.
class E_Component : public engine::Component {
 public:
  /// Calls `action` once after `seconds` of game time (frozen while timeScale is 0). Cancelled
  /// without calling when this component is disabled, destroyed or stops its routines.
  engine::RoutineId delayFunction(float seconds, engine::SmallFunction<void()> action);
};
