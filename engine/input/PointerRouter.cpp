/*
 * Turns the frame's ordered pointer changes into calls on components. A press picks its receivers
 * by raycast, or failing a hit by the topmost input area, and stores them in one shared state;
 * later moves and the release go to those receivers wherever the pointer is. Press and drag may
 * have different receivers, and starting the drag then ends the press. Scrolling is routed by a
 * raycast of its own.
 */
#include "engine/input/PointerRouter.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputArea.hpp"
#include "engine/input/PointerTarget.hpp"
#include "engine/render/Camera.hpp"

namespace engine {

namespace {

struct RouterState {
  Raycaster* raycaster = nullptr;
  bool pressed = false;
  Ref<GameObject> hit;  // what the press landed on
  Ref<GameObject> lastHit;
  Ref<Component> press;  // handler of down/up
  Ref<Component> drag;   // handler of drag
  bool dragging = false;
  bool eligibleForClick = false;
  Vector2 pressPosition, last;
};

RouterState& Router() {
  static RouterState s;
  return s;
}

PointerTarget* AsTarget(Component* c) {
  return c ? dynamic_cast<PointerTarget*>(c) : nullptr;
}

// Delta is measured from s.last. A press sets s.last first and so gets zero, while moves and
// releases build the event first and update s.last afterwards.
PointerEvent MakeEvent(Vector2 pos) {
  RouterState& s = Router();
  PointerEvent e;
  e.position = pos;
  e.pressPosition = s.pressPosition;
  e.delta = pos - s.last;
  e.dragging = s.dragging;
  return e;
}

}  // namespace

Vector2 PointerEvent::worldPosition() const {
  Camera* c = Camera::main();
  return c ? c->ScreenToWorldPoint(position) : position;
}

void PointerRouter::SetRaycaster(Raycaster* r) {
  Router().raycaster = r;
}
Raycaster* PointerRouter::raycaster() {
  return Router().raycaster;
}
bool PointerRouter::pressCaptured() {
  return Router().pressed;
}
GameObject* PointerRouter::pressedObject() {
  return Router().hit.get();
}
GameObject* PointerRouter::lastPressedObject() {
  return Router().lastHit.get();
}

void PointerRouter::Reset() {
  // The raycaster is set from outside and has to survive the wipe, or presses would no longer find
  // raycast hits.
  Raycaster* r = Router().raycaster;
  Router() = RouterState{};
  Router().raycaster = r;
}

// Walks from the object up to the root, so the nearest handler wins, and within one object the
// first matching component. Sharing a single bit with mask is enough. A null object gives null.
Component* PointerRouter::FindHandler(GameObject* go, unsigned mask) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    for (auto& c : t->gameObject()->components()) {
      PointerTarget* pt = AsTarget(c.get());
      if (pt && (pt->pointerEvents() & mask) && c->isActiveAndEnabled() && !c->IsDestroying())
        return c.get();
    }
  }
  return nullptr;
}

void PointerRouter::Route() {
  RouterState& s = Router();
  for (const PointerChange& ch : Input::pointerChanges()) {
    switch (ch.type) {
      case PointerChange::Type::Down: {
        s.pressed = true;
        s.dragging = false;
        s.pressPosition = s.last = ch.position;
        GameObject* hit = s.raycaster ? s.raycaster->Raycast(ch.position) : nullptr;
        Component* press = nullptr;
        Component* drag = nullptr;
        // A raycast hit shuts out the input areas even when no handler is found on it.
        if (hit) {
          press = FindHandler(hit, PointerTarget::Down | PointerTarget::Up | PointerTarget::Click);
          drag = FindHandler(hit, PointerTarget::Drag);
        } else if (InputArea* area = InputArea::TopmostAt(ch.position)) {
          hit = area->gameObject();
          press = drag = area;
        }
        s.hit = hit;
        s.lastHit = hit;
        s.press = press;
        s.drag = drag;
        s.eligibleForClick = press != nullptr;
        PointerEvent e = MakeEvent(ch.position);
        // The search accepts Down, Up or Click, so the handler found may not want Down.
        if (auto* t = AsTarget(press); t && (t->pointerEvents() & PointerTarget::Down))
          t->OnPointerDown(e);
        break;
      }
      case PointerChange::Type::Move: {
        if (!s.pressed) {
          s.last = ch.position;
          break;
        }
        PointerEvent e = MakeEvent(ch.position);
        Component* drag = s.drag.get();
        PointerTarget* dt = AsTarget(drag);
        if (dt && !s.dragging) {
          bool far = (ch.position - s.pressPosition).magnitude() >= dragThreshold;
          // Distance counts from the press point: with a threshold of 10, going from (0, 0) to (6,
          // 8) is exactly 10 and starts the drag. An immediate handler starts on its first move.
          if (far || dt->immediateDrag()) {
            s.dragging = true;
            e.dragging = true;
            // Another handler takes the drag (a list under a button): the button lets go.
            if (drag != s.press.get()) {
              if (auto* pt = AsTarget(s.press.get());
                  pt && (pt->pointerEvents() & PointerTarget::Up))
                pt->OnPointerUp(e);
              s.press.reset();
              s.eligibleForClick = false;
            }
            dt->OnBeginDrag(e);
          }
        }
        // The handler is read again because OnBeginDrag may have changed the router's state. The
        // move that starts a drag is also delivered as OnDrag.
        if (s.dragging && (dt = AsTarget(s.drag.get()))) dt->OnDrag(e);
        s.last = ch.position;
        break;
      }
      case PointerChange::Type::Up: {
        if (!s.pressed) break;
        PointerEvent e = MakeEvent(ch.position);
        // A release at a new place with no move before it still reports that last stretch.
        if (s.dragging && s.last != ch.position)
          if (auto* dt = AsTarget(s.drag.get())) dt->OnDrag(e);
        Component* press = s.press.get();
        if (auto* pt = AsTarget(press); pt && (pt->pointerEvents() & PointerTarget::Up))
          pt->OnPointerUp(e);
        if (s.dragging)
          if (auto* dt = AsTarget(s.drag.get())) dt->OnEndDrag(e);
        if (press && s.eligibleForClick && press->isActiveAndEnabled()) {
          // A click needs the release to find the same handler again, by the same search as the
          // press; letting go over another button gives none.
          GameObject* hit = s.raycaster ? s.raycaster->Raycast(ch.position) : nullptr;
          Component* under =
              hit ? FindHandler(hit, PointerTarget::Down | PointerTarget::Up | PointerTarget::Click)
                  : nullptr;
          if (!hit && dynamic_cast<InputArea*>(press)) under = InputArea::TopmostAt(ch.position);
          auto* pt = AsTarget(press);
          if (under == press && pt && (pt->pointerEvents() & PointerTarget::Click))
            pt->OnPointerClick(e);
        }
        s.pressed = false;
        s.dragging = false;
        s.hit.reset();
        s.press.reset();
        s.drag.reset();
        s.last = ch.position;
        break;
      }
      case PointerChange::Type::Scroll: {
        GameObject* hit = s.raycaster ? s.raycaster->Raycast(ch.position) : nullptr;
        // With nothing hit, FindHandler gives null and the scroll is dropped; input areas are not
        // asked.
        if (auto* t = AsTarget(FindHandler(hit, PointerTarget::Scroll))) {
          PointerEvent e = MakeEvent(ch.position);
          e.scroll = ch.scroll;
          t->OnScroll(e);
        }
        break;
      }
    }
  }
}

}  // namespace engine
