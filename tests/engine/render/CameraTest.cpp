/*
 * Checks how a camera maps screen pixels to world units and back, and which camera counts as the
 * main one. The parameterised test places one camera per case, compares the screen's centre and
 * two corners with positions worked out from size and aspect, then sends points to the world and
 * back. The objects live in the shared Runtime, which is cleared after each test so that no camera
 * lingers into the next.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/Camera.hpp"

using namespace engine;

namespace {

struct CameraCase {
  const char* name;
  Vector2 screen;
  float orthographicSize;
  Vector2 position;
};

class CameraTest : public ::testing::TestWithParam<CameraCase> {
 protected:
  void TearDown() override { Runtime::Get().Clear(); }
};

TEST_P(CameraTest, ScreenAndWorldRoundTripAndEdgesMatchTheView) {
  const CameraCase& c = GetParam();
  GameObject* go = GameObject::Create("cam");
  go->transform()->SetPosition({c.position.x, c.position.y, -10});
  auto* cam = go->AddComponent<Camera>();
  cam->orthographicSize = c.orthographicSize;
  // For 540x960 and size 5 this is 0.5625, which puts the top left corner 2.8125 left of the
  // camera and 5 above it.
  float aspect = c.screen.x / c.screen.y;

  // The centre of the screen is the camera; the edges are size and size*aspect away.
  Vector2 mid = cam->ScreenToWorldPoint(c.screen * 0.5f, c.screen);
  EXPECT_NEAR(mid.x, c.position.x, 1e-4);
  EXPECT_NEAR(mid.y, c.position.y, 1e-4);
  Vector2 topLeft = cam->ScreenToWorldPoint({0, 0}, c.screen);
  // World y grows upwards and screen y downwards, so screen row 0 has the larger world y.
  EXPECT_NEAR(topLeft.y, c.position.y + c.orthographicSize, 1e-3);
  EXPECT_NEAR(topLeft.x, c.position.x - c.orthographicSize * aspect, 1e-3);
  Vector2 bottomRight = cam->ScreenToWorldPoint(c.screen, c.screen);
  EXPECT_NEAR(bottomRight.y, c.position.y - c.orthographicSize, 1e-3);
  EXPECT_NEAR(bottomRight.x, c.position.x + c.orthographicSize * aspect, 1e-3);

  for (Vector2 s : {Vector2{0, 0}, Vector2{13.5f, 700}, c.screen * 0.25f, c.screen}) {
    Vector2 back = cam->WorldToScreenPoint(cam->ScreenToWorldPoint(s, c.screen), c.screen);
    EXPECT_NEAR(back.x, s.x, 1e-2) << c.name;
    EXPECT_NEAR(back.y, s.y, 1e-2) << c.name;
  }
  Rect view = cam->ViewRect(c.screen);
  EXPECT_NEAR(view.height, 2 * c.orthographicSize, 1e-4);
  EXPECT_NEAR(view.width, 2 * c.orthographicSize * aspect, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Aspects, CameraTest,
                         ::testing::Values(CameraCase{"9x16_small", {540, 960}, 5, {0, 0}},
                                           CameraCase{"9x16_hd", {1080, 1920}, 2.5f, {3, -7}},
                                           CameraCase{"3x4", {768, 1024}, 5, {-1.5f, 4}},
                                           CameraCase{"3x4_wide_view", {1536, 2048}, 8.3f, {10, 0}},
                                           CameraCase{"9x19", {1080, 2280}, 5, {0, 12.4f}},
                                           CameraCase{"9x19_close", {720, 1520}, 1.2f, {-4, -4}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraMain, PrefersTheMainCameraTagAndForgetsDisabledCameras) {
  GameObject* a = GameObject::Create("a");
  auto* first = a->AddComponent<Camera>();
  GameObject* b = GameObject::Create("b");
  b->set_tag("MainCamera");
  auto* tagged = b->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), tagged);
  b->SetActive(false);
  EXPECT_EQ(Camera::main(), first);
  a->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // There is no fixture here to clean up. The checks above are EXPECTs, which do not return early,
  // so this runs even when one fails.
  Runtime::Get().Clear();
}

}  // namespace
