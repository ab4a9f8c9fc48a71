#pragma once
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace engine {

class Component;
class GameObject;
class PointerTarget;
struct PointerChange;

/// Finds the topmost object under a screen point that takes pointer hits (the UI).
class Raycaster {
 public:
  virtual ~Raycaster() = default;
  virtual GameObject* Raycast(Vector2 screen) = 0;
};

/// Sends each frame's pointer changes to handlers: a press goes to the topmost hit from
/// the raycaster (bubbling up to the first handler; a hit without one swallows it), else to
/// the screen input areas. Drags and the release go to whoever took the press; a click
/// fires when the release lands on the same handler and no other handler took the drag.
class PointerRouter {
 public:
  static void SetRaycaster(Raycaster* r);
  static Raycaster* raycaster();
  /// Routes Input::pointerChanges(); the input subsystem calls this after Input::BeginFrame.
  static void Route();
  static void Reset();
  /// Pixels the pointer must travel before a drag begins.
  static inline float dragThreshold = 10;
  /// First component on `go` or its parents whose handler wants `mask`.
  static Component* FindHandler(GameObject* go, unsigned mask);
  /// Whether a press is currently captured by some handler (or swallowed by the UI).
  static bool pressCaptured();
  /// The object the current press landed on (null when it hit nothing).
  static GameObject* pressedObject();
  /// The object the latest press landed on, kept after the release.
  static GameObject* lastPressedObject();
};

}  // namespace engine
