/*
 * Collects mouse, touch, wheel, key and text input in one queue and turns it into per-frame state.
 * HandleEvent and the Inject methods append to the queue, and BeginFrame clears what lasted one
 * frame and replays the queue in order. The getters read the one shared State this leaves behind.
 * Pointer changes are also kept as a list, so two clicks within one frame stay distinct.
 */
#include "engine/input/Input.hpp"

#include <SDL.h>

#include <array>

#include "engine/render/Camera.hpp"
#include "engine/render/Display.hpp"

namespace engine {

namespace {

constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);

// The type decides which fields count: v holds a position or a scroll amount, key a key, text
// typed text.
struct Queued {
  enum class Type { PointerDown, PointerMove, PointerUp, Scroll, KeyDown, KeyUp, Text };
  Type type;
  Vector2 v;
  KeyCode key = KeyCode::None;
  std::string text;
};

struct State {
  std::vector<Queued> queue;
  Pointer pointer;
  std::vector<PointerChange> changes;
  Vector2 scroll;
  std::array<bool, kKeys> held{}, down{}, up{};
  std::string text;
  bool textInput = false;
  SDL_TouchID touch = 0;
  SDL_FingerID finger = 0;
  bool fingerActive = false;
};

State& S() {
  static State s;
  return s;
}

// The ranges rely on both enums listing letters, digits and function keys consecutively, so SDLK_c
// lands on A + 2. Inserting a key inside one of those runs in KeyCode would shift the mapping.
// Keys not listed give None, which BeginFrame drops.
KeyCode Map(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_AC_BACK:
      return KeyCode::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_LEFT:
      return KeyCode::Left;
    case SDLK_RIGHT:
      return KeyCode::Right;
    case SDLK_UP:
      return KeyCode::Up;
    case SDLK_DOWN:
      return KeyCode::Down;
    case SDLK_HOME:
      return KeyCode::Home;
    case SDLK_END:
      return KeyCode::End;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    default:
      return KeyCode::None;
  }
}

Vector2 FromWindow(int x, int y) {
  Display* d = Display::current();
  return d ? d->WindowToPicture(static_cast<float>(x), static_cast<float>(y))
           : Vector2{static_cast<float>(x), static_cast<float>(y)};
}

// SDL reports touches as fractions of the window rather than pixels, hence a conversion separate
// from the mouse's.
Vector2 FromTouch(float x, float y) {
  Display* d = Display::current();
  return d ? d->TouchToPicture(x, y) : Vector2{x, y};
}

void Push(Queued::Type t, Vector2 v = {}, KeyCode k = KeyCode::None, std::string text = {}) {
  S().queue.push_back({t, v, k, std::move(text)});
}

// Both device and finger ids must match, so other fingers cannot move or release the pointer.
bool IsPointerFinger(const SDL_Event& e) {
  return S().fingerActive && e.tfinger.touchId == S().touch && e.tfinger.fingerId == S().finger;
}

size_t Idx(KeyCode k) {
  return static_cast<size_t>(k);
}

}  // namespace

void Input::HandleEvent(const SDL_Event& e) {
  State& s = S();
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // Touches also arrive as mouse events; the finger events already cover them.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      Push(Queued::Type::PointerDown, FromWindow(e.button.x, e.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      Push(Queued::Type::PointerUp, FromWindow(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      Push(Queued::Type::PointerMove, FromWindow(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      Push(Queued::Type::Scroll, {e.wheel.preciseX, e.wheel.preciseY});
      break;
    case SDL_FINGERDOWN:
      // The first finger is the pointer; others are ignored until it lifts. Fingers that
      // SDL makes up from the mouse are already covered by the mouse events.
      if (s.fingerActive || e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      s.fingerActive = true;
      s.touch = e.tfinger.touchId;
      s.finger = e.tfinger.fingerId;
      Push(Queued::Type::PointerDown, FromTouch(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERMOTION:
      if (IsPointerFinger(e)) Push(Queued::Type::PointerMove, FromTouch(e.tfinger.x, e.tfinger.y));
      break;
    case SDL_FINGERUP:
      if (IsPointerFinger(e)) {
        // Frees the slot, so the next finger to land can become the pointer.
        s.fingerActive = false;
        Push(Queued::Type::PointerUp, FromTouch(e.tfinger.x, e.tfinger.y));
      }
      break;
    case SDL_KEYDOWN:
      // Key repeats are dropped, except for Backspace, so that holding it yields repeated presses.
      if (!e.key.repeat)
        Push(Queued::Type::KeyDown, {}, Map(e.key.keysym.sym));
      else if (e.key.keysym.sym == SDLK_BACKSPACE)
        Push(Queued::Type::KeyDown, {}, KeyCode::Backspace);
      break;
    case SDL_KEYUP:
      Push(Queued::Type::KeyUp, {}, Map(e.key.keysym.sym));
      break;
    case SDL_TEXTINPUT:
      Push(Queued::Type::Text, {}, KeyCode::None, e.text.text);
      break;
    default:
      break;
  }
}

// Edges, delta, scroll and text last one frame and are cleared first; held and position carry
// over. A press and release queued together leave down and up both true with held false, so a
// quick tap is still seen.
void Input::BeginFrame() {
  State& s = S();
  Pointer& p = s.pointer;
  p.down = p.up = false;
  p.delta = {};
  s.changes.clear();
  s.scroll = {};
  s.down.fill(false);
  s.up.fill(false);
  s.text.clear();
  std::vector<Queued> q;
  // The batch is taken out whole, so the live queue starts empty for the next frame.
  q.swap(s.queue);
  for (Queued& e : q) {
    switch (e.type) {
      case Queued::Type::PointerDown:
        if (p.held) break;  // a second press without release (lost event): keep the first
        // Steps add up over the frame: from x 0, moves to 3 and then 5 give a delta of 5. A press
        // away from the last position adds that jump too.
        p.delta += e.v - p.position;
        p.position = p.pressPosition = e.v;
        p.down = p.held = true;
        s.changes.push_back({PointerChange::Type::Down, e.v, {}});
        break;
      case Queued::Type::PointerMove:
        p.delta += e.v - p.position;
        p.position = e.v;
        s.changes.push_back({PointerChange::Type::Move, e.v, {}});
        break;
      case Queued::Type::PointerUp:
        // A release without an accepted press is dropped, so an Up in the change list has a Down
        // before it, in this frame or an earlier one.
        if (!p.held) break;
        p.delta += e.v - p.position;
        p.position = e.v;
        p.held = false;
        p.up = true;
        s.changes.push_back({PointerChange::Type::Up, e.v, {}});
        break;
      case Queued::Type::Scroll:
        s.scroll += e.v;
        // Carries the pointer position reached so far, so moves queued earlier in the frame decide
        // where the scroll lands.
        s.changes.push_back({PointerChange::Type::Scroll, p.position, e.v});
        break;
      case Queued::Type::KeyDown:
        if (e.key == KeyCode::None) break;
        // A key already held gives no new down, except Backspace, whose repeats count as fresh
        // presses.
        if (!s.held[Idx(e.key)] || e.key == KeyCode::Backspace) s.down[Idx(e.key)] = true;
        s.held[Idx(e.key)] = true;
        break;
      case Queued::Type::KeyUp:
        if (e.key == KeyCode::None) break;
        if (s.held[Idx(e.key)]) s.up[Idx(e.key)] = true;
        s.held[Idx(e.key)] = false;
        break;
      case Queued::Type::Text:
        // The flag is tested here rather than when queuing, so its value at the start of the frame
        // decides whether waiting text is kept.
        if (s.textInput) s.text += e.text;
        break;
    }
  }
  // Keep the queue's storage for the next frame.
  q.clear();
  if (s.queue.empty()) s.queue.swap(q);
}

// StopTextInput reads textInput to decide whether SDL must be told, so it runs before the wipe;
// the other order would leave SDL's text input running.
void Input::Reset() {
  StopTextInput();
  S() = State{};
}

const Pointer& Input::pointer() {
  return S().pointer;
}

Vector2 Input::PointerWorldPosition() {
  Camera* c = Camera::main();
  return c ? c->ScreenToWorldPoint(pointer().position) : pointer().position;
}

const std::vector<PointerChange>& Input::pointerChanges() {
  return S().changes;
}
Vector2 Input::scrollDelta() {
  return S().scroll;
}

// The comparison keeps Count itself from indexing past the end of the array.
bool Input::GetKey(KeyCode k) {
  return k < KeyCode::Count && S().held[Idx(k)];
}
bool Input::GetKeyDown(KeyCode k) {
  return k < KeyCode::Count && S().down[Idx(k)];
}
bool Input::GetKeyUp(KeyCode k) {
  return k < KeyCode::Count && S().up[Idx(k)];
}
bool Input::BackPressed() {
  return GetKeyDown(KeyCode::Escape) || GetKeyDown(KeyCode::Back);
}

const std::string& Input::inputString() {
  return S().text;
}

void Input::StartTextInput() {
  S().textInput = true;
  // Without the video subsystem only the flag changes, which is enough for injected text to be
  // accepted.
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

void Input::StopTextInput() {
  if (S().textInput && SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
  S().textInput = false;
}

bool Input::textInputActive() {
  return S().textInput;
}

void Input::InjectPointerDown(Vector2 p) {
  Push(Queued::Type::PointerDown, p);
}
void Input::InjectPointerMove(Vector2 p) {
  Push(Queued::Type::PointerMove, p);
}
void Input::InjectPointerUp(Vector2 p) {
  Push(Queued::Type::PointerUp, p);
}
void Input::InjectScroll(Vector2 d) {
  Push(Queued::Type::Scroll, d);
}
void Input::InjectKeyDown(KeyCode k) {
  Push(Queued::Type::KeyDown, {}, k);
}
void Input::InjectKeyUp(KeyCode k) {
  Push(Queued::Type::KeyUp, {}, k);
}
void Input::InjectText(const std::string& t) {
  Push(Queued::Type::Text, {}, KeyCode::None, t);
}

}  // namespace engine
