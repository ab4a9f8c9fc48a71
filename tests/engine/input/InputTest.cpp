/*
 * Checks how raw pointer and key events become per-frame input state, and how that state reaches
 * world objects and UI buttons. Each test queues events, by injection or as SDL events through
 * HandleEvent, and then calls Frame, which publishes them; the queries are read only after that.
 * Down and up are edges that last one frame, while held state lasts until the release. The last
 * test follows the same events on to an InputArea and a Button, where a press taken by the button
 * must not reach the area.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputArea.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MediaTestFixture.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UIFactory.hpp"

using namespace engine;

namespace {

class InputTest : public testing_media::MediaTest {};

TEST_F(InputTest, PointerStateAdvancesPerFrame) {
  Input::InjectPointerDown({100, 200});
  Frame();
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_TRUE(Input::GetPointer());
  EXPECT_EQ(Input::pointerPosition(), Vector2(100, 200));
  Input::InjectPointerMove({130, 180});
  Frame();
  EXPECT_FALSE(Input::GetPointerDown());
  EXPECT_TRUE(Input::GetPointer());
  // The delta is measured from the last frame's position: 130 - 100 = 30 and 180 - 200 = -20.
  // pressPosition keeps the point of the press for the whole hold.
  EXPECT_EQ(Input::pointer().delta, Vector2(30, -20));
  EXPECT_EQ(Input::pointer().pressPosition, Vector2(100, 200));
  Input::InjectPointerUp({140, 180});
  Frame();
  EXPECT_TRUE(Input::GetPointerUp());
  EXPECT_FALSE(Input::GetPointer());
  // A frame without new events ends the "up" edge.
  Frame();
  EXPECT_FALSE(Input::GetPointerUp());
}

TEST_F(InputTest, PlatformEventsTakeTheSamePathAsInjectedOnes) {
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 7;
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.25f;
  Input::HandleEvent(e);
  SDL_Event second = e;
  second.tfinger.fingerId = 8;  // a second finger is ignored
  second.tfinger.x = 0.9f;
  Input::HandleEvent(second);
  // Both fingers arrive before this one frame, so the position shows which one won. The first
  // gives 0.5 * 540 = 270 and 0.25 * 960 = 240 in pixels; had the second counted, x would be 486.
  Frame();
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_EQ(Input::pointerPosition(), Vector2(270, 240));

  SDL_Event mouse{};
  mouse.type = SDL_MOUSEBUTTONDOWN;
  mouse.button.which = SDL_TOUCH_MOUSEID;  // the touch echoed as a mouse press
  mouse.button.button = SDL_BUTTON_LEFT;
  Input::HandleEvent(mouse);
  SDL_Event up = e;
  up.type = SDL_FINGERUP;
  Input::HandleEvent(up);
  Frame();
  EXPECT_TRUE(Input::GetPointerUp());
  // Only the release is listed. Had the mouse echo counted, its press would be a second change in
  // this frame.
  EXPECT_EQ(Input::pointerChanges().size(), 1u);

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_AC_BACK;
  Input::HandleEvent(key);
  Frame();
  EXPECT_TRUE(Input::BackPressed());
  EXPECT_TRUE(Input::GetKey(KeyCode::Back));
  // No key-up was sent, so Back stays held while BackPressed, an edge, drops after one frame.
  Frame();
  EXPECT_FALSE(Input::BackPressed());
  EXPECT_TRUE(Input::GetKey(KeyCode::Back));
}

// SDL echoes touches as mouse events and, where asked to, the mouse as touches. Either
// way one press must stay one press.
TEST_F(InputTest, EchoedTouchAndMouseNeverPressTwice) {
  // SDL_Event is a union, so each helper fills only the member that matches its type. Finger
  // positions are fractions of the window, mouse positions are pixels: 0.5, 0.5 and 270, 480 are
  // the same point, so the position check holds whichever event of a pair is taken.
  auto finger = [](Uint32 type, SDL_TouchID touch) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = 0;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.5f;
    return e;
  };
  auto mouse = [](Uint32 type, Uint32 which) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 270;
    e.button.y = 480;
    return e;
  };
  struct Case {
    const char* name;
    std::vector<SDL_Event> press, release;
  };
  // SDL_TOUCH_MOUSEID marks a mouse event made from a touch, SDL_MOUSE_TOUCHID a touch made from
  // the mouse; 5 and 0 stand for real devices. The last case puts the echo ahead of its source, so
  // dropping whatever comes second would not be enough to tell them apart.
  const std::vector<Case> cases = {
      {"touch with its mouse echo",
       {finger(SDL_FINGERDOWN, 5), mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID)},
       {finger(SDL_FINGERUP, 5), mouse(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID)}},
      {"mouse with its touch echo",
       {mouse(SDL_MOUSEBUTTONDOWN, 0), finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID)},
       {mouse(SDL_MOUSEBUTTONUP, 0), finger(SDL_FINGERUP, SDL_MOUSE_TOUCHID)}},
      {"echo first, then the mouse",
       {finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID), mouse(SDL_MOUSEBUTTONDOWN, 0)},
       {finger(SDL_FINGERUP, SDL_MOUSE_TOUCHID), mouse(SDL_MOUSEBUTTONUP, 0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole pair goes in before one Frame, so a counted echo would show up as a second pointer
    // change.
    for (const SDL_Event& e : c.press) Input::HandleEvent(e);
    Frame();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_EQ(Input::pointerChanges().size(), 1u);
    EXPECT_EQ(Input::pointerPosition(), Vector2(270, 480));
    for (const SDL_Event& e : c.release) Input::HandleEvent(e);
    Frame();
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_EQ(Input::pointerChanges().size(), 1u);
    // Nothing left over that could press again.
    Frame();
    EXPECT_TRUE(Input::pointerChanges().empty());
  }
}

TEST_F(InputTest, EscapeIsTheBackKeyAndKeysReportDownOnce) {
  Input::InjectKeyDown(KeyCode::Escape);
  Frame();
  EXPECT_TRUE(Input::BackPressed());
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  Input::InjectKeyDown(KeyCode::Escape);  // held: no second "down"
  Frame();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  // The key went down twice but one key-up releases it: presses are not counted.
  Input::InjectKeyUp(KeyCode::Escape);
  Frame();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

TEST_F(InputTest, InputAreaGetsPressDragReleaseInWorldUnitsUnlessTheUiTakesThePress) {
  GameObject* cam = GameObject::Create("cam");
  // Half the view height is 4.8 units for 480 pixels, so 100 pixels make one unit and the screen
  // centre (270, 480) is world (0, 0).
  cam->AddComponent<Camera>()->orthographicSize = 4.8f;
  GameObject* go = GameObject::Create("aim");
  auto* area = go->AddComponent<InputArea>();
  std::vector<std::string> log;
  std::vector<Vector2> world;
  area->onPointerDown = [&](const PointerEvent& e) {
    log.push_back("down");
    world.push_back(e.worldPosition());
  };
  area->onDrag = [&](const PointerEvent& e) {
    log.push_back("drag");
    world.push_back(e.worldPosition());
  };
  area->onPointerUp = [&](const PointerEvent&) { log.push_back("up"); };

  Input::InjectPointerDown({270, 480});
  Frame();
  Input::InjectPointerMove({272, 480});  // even a small move is a drag for aiming
  Frame();
  Input::InjectPointerMove({370, 580});
  Frame();
  Input::InjectPointerUp({370, 580});
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"down", "drag", "drag", "up"}));
  // Down and the two drags record a position, up does not. The last drag is 100 pixels right and
  // 100 down from the centre, which is world (1, -1), as screen y grows downwards and world y
  // upwards.
  ASSERT_EQ(world.size(), 3u);
  EXPECT_NEAR(world[0].x, 0, 1e-4);
  EXPECT_NEAR(world[2].x, 1, 1e-4);
  EXPECT_NEAR(world[2].y, -1, 1e-4);

  Canvas* canvas = UIFactory::CreateCanvas("c");
  int clicks = 0;
  Button* b = UIFactory::CreateButton(canvas->transform(), "Pause", {0.5f, 0.5f}, {}, {200, 200});
  b->onClick.AddListener([&] { ++clicks; });
  Frame();
  // Drops the entries of the first gesture, so the log shows only what gets past the button.
  log.clear();
  Click({270, 480});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(log.empty());
  // This point is outside the centred button, so the area gets the press although the canvas is
  // still there.
  Click({20, 20});
  EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
}

}  // namespace
