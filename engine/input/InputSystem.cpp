/*
 * Runs input in a fixed order each frame: platform events are queued, Input applies them, and the
 * router delivers the resulting changes before the next frame clears them.
 */
#include "engine/input/InputSystem.hpp"

#include <SDL.h>

#include "engine/input/Input.hpp"
#include "engine/input/PointerRouter.hpp"

namespace engine {

InputSystem::InputSystem() {
  Input::Reset();
  PointerRouter::Reset();
}

InputSystem::~InputSystem() {
  Input::Reset();
  PointerRouter::Reset();
}

void InputSystem::BeginFrame() {
  if (pollEvents) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      Input::HandleEvent(e);
      if (onEvent) onEvent(e);
    }
  }
  Input::BeginFrame();
  PointerRouter::Route();
}

}  // namespace engine
