// The battle sky follows the camera rig: layers that keep their place on screen keep it in
// the very frame the rig moves, lower factors sink as the camera climbs.
#include <gtest/gtest.h>

#include <memory>

#include "GamePlayScene.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"

using namespace engine;

namespace {

// Moves the rig late in the frame, after the sky has placed its layers, as the battle
// camera's follow does.
class LateRigMove final : public Component {
 public:
  Transform* rig = nullptr;
  float by = 0;
  void LateUpdate() override {
    Vector3 p = rig->position();
    rig->SetPosition({p.x, p.y + by, p.z});
    by = 0;
  }
};

// The battle camera rig with its sky, in an application driven frame by frame.
class SkyParallaxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Get().Clear();
    Time::Reset();
    app = std::make_unique<Application>(AppOptions{.headless = true});
    cam = app::BuildBattleCamera(5);
    GameObject* sky = app::BuildBattleSky(cam.rig->transform());
    px = sky->GetComponent<app::SkyParallax>();
    ASSERT_NE(px, nullptr);
  }
  void TearDown() override {
    Runtime::Get().Clear();
    app.reset();
  }
  std::unique_ptr<Application> app;
  app::BattleCamera cam;
  app::SkyParallax* px = nullptr;
};

TEST_F(SkyParallaxTest, LayersFollowTheRigByTheirFactorInTheSameFrame) {
  auto* mover = GameObject::Create("mover")->AddComponent<LateRigMove>();
  mover->rig = cam.rig->transform();
  app->Frame(1.0 / 60);
  Vector3 rig0 = cam.rig->transform()->position();
  std::vector<Vector3> before;
  for (const auto& l : px->layers) before.push_back(l.t->position());
  mover->by = 2;
  app->Frame(1.0 / 60);
  ASSERT_EQ(before.size(), px->layers.size());
  int still = 0;
  for (size_t i = 0; i < before.size(); ++i) {
    const auto& l = px->layers[i];
    SCOPED_TRACE(l.t->gameObject()->name());
    Vector3 now = l.t->position();
    if (l.driftSpeed == 0) {
      EXPECT_NEAR(now.x, before[i].x, 1e-5f);
    }
    // Relative to the rig a factor-1 layer has not moved at all.
    if (l.factor == 1) {
      ++still;
      EXPECT_FLOAT_EQ(now.y - (rig0.y + 2), before[i].y - rig0.y);
    }
  }
  EXPECT_GE(still, 1);
  // A frame later the lower layers have sunk by their share of the climb.
  app->Frame(1.0 / 60);
  for (size_t i = 0; i < before.size(); ++i) {
    const auto& l = px->layers[i];
    SCOPED_TRACE(l.t->gameObject()->name());
    EXPECT_NEAR(l.t->position().y - before[i].y, 2 * l.factor, 1e-4f);
  }
}

// A zoom must not zoom the far scenery: whatever the camera's size, and even when the size
// changes after LateUpdate (tweens run then), the layers keep their place and size on screen.
TEST_F(SkyParallaxTest, SkyKeepsItsSizeAndPlaceOnScreenThroughAZoom) {
  auto* lens = cam.camera->GetComponent<Camera>();
  ASSERT_NE(lens, nullptr);
  cam.rig->transform()->SetPosition({0, 3, -10});
  app->Frame(1.0 / 60);
  const Vector2 screen{1080, 1920};
  auto onScreen = [&](Transform* t) {
    Vector3 p = t->position();
    return lens->WorldToScreenPoint({p.x, p.y}, screen);
  };
  std::vector<Vector2> before;
  for (const auto& l : px->layers) before.push_back(onScreen(l.t));
  for (float size : {3.f, 6.5f}) {
    SCOPED_TRACE(size);
    lens->orthographicSize = size;  // as a zoom tween does, after the sky has been placed
    ASSERT_TRUE(static_cast<bool>(lens->onPreRender));
    lens->onPreRender();
    for (size_t i = 0; i < before.size(); ++i) {
      const auto& l = px->layers[i];
      SCOPED_TRACE(l.t->gameObject()->name());
      EXPECT_NEAR(l.t->lossyScale().x * 5 / size, l.t->localScale().x, 1e-4f);
      Vector2 now = onScreen(l.t);
      EXPECT_NEAR(now.x, before[i].x, 0.05f);
      EXPECT_NEAR(now.y, before[i].y, 0.05f);
    }
  }
}

}  // namespace
