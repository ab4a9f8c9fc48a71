#pragma once
#include <functional>

#include "engine/core/Application.hpp"

union SDL_Event;

namespace engine {

/// Advances input at the start of each frame and routes the pointer to handlers. With
/// pollEvents on (the program) it also drains the platform's event queue first, handing
/// every event to Input and to `onEvent` (window, quit).
class InputSystem final : public Subsystem {
 public:
  bool pollEvents = false;
  std::function<void(const SDL_Event&)> onEvent;

  InputSystem();
  ~InputSystem() override;
  void BeginFrame() override;
};

}  // namespace engine
