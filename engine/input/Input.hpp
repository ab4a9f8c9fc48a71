#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

union SDL_Event;

namespace engine {

/// Keys the game reads; platform key codes are mapped onto these.
enum class KeyCode {
  None,
  Escape,
  Back,
  Return,
  Space,
  Backspace,
  Delete,
  Tab,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count
};

/// Mouse and touch as one pointer, in screen pixels (origin top-left, y down).
struct Pointer {
  bool down = false;  // pressed this frame
  bool held = false;  // pressed now
  bool up = false;    // released this frame
  Vector2 position;
  Vector2 pressPosition;
  Vector2 delta;  // moved this frame
};

/// One pointer change, in the order it happened during the frame.
struct PointerChange {
  enum class Type { Down, Move, Up, Scroll };
  Type type;
  Vector2 position;
  Vector2 scroll;
};

/// Input state for the current frame. Platform events and injected input (tests, the
/// autoplay bot) travel the same queue and are applied at the start of each frame.
class Input {
 public:
  /// Queues a platform event (mouse, touch, keys, text, wheel). Others are ignored.
  static void HandleEvent(const SDL_Event& e);
  /// Applies what was queued since the last frame; the input subsystem calls this.
  static void BeginFrame();
  /// Forgets all state and queued input.
  static void Reset();

  static const Pointer& pointer();
  static bool GetPointerDown() { return pointer().down; }
  static bool GetPointer() { return pointer().held; }
  static bool GetPointerUp() { return pointer().up; }
  static Vector2 pointerPosition() { return pointer().position; }
  /// The pointer in world units through the main camera (screen position without one).
  static Vector2 PointerWorldPosition();
  /// Pointer changes applied this frame, in order.
  static const std::vector<PointerChange>& pointerChanges();
  /// Wheel movement this frame (y positive scrolls up).
  static Vector2 scrollDelta();

  static bool GetKey(KeyCode k);
  static bool GetKeyDown(KeyCode k);
  static bool GetKeyUp(KeyCode k);
  /// Escape or the phone's back key went down this frame.
  static bool BackPressed();

  /// Text typed this frame (UTF-8), while text input is on.
  static const std::string& inputString();
  static void StartTextInput();
  static void StopTextInput();
  static bool textInputActive();

  static void InjectPointerDown(Vector2 screen);
  static void InjectPointerMove(Vector2 screen);
  static void InjectPointerUp(Vector2 screen);
  static void InjectScroll(Vector2 delta);
  static void InjectKeyDown(KeyCode k);
  static void InjectKeyUp(KeyCode k);
  static void InjectText(const std::string& utf8);
};

}  // namespace engine
