// The sky's pictures are drawn at their size behind the loading screen, a layer a step, so
// the game scene's first frame draws none: whatever the camera's size, the sky shows at the
// size they were made for.
#include <gtest/gtest.h>

#include "GamePlayScene.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MediaTestFixture.hpp"
#include "engine/render/SpriteCache.hpp"

namespace {

class SkyPicturesAhead : public testing_media::MediaTest {};

TEST_F(SkyPicturesAhead, PreparedLayersDrawWithoutMakingPicturesAtAnyCameraSize) {
  struct Case {
    bool prepared;
    bool nonePictured;  // the drawn frames make no picture
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.prepared ? "prepared" : "not prepared");
    engine::Runtime::Get().Clear();
    engine::SpriteCache::Clear();
    app::DefineBattleSortingLayers();
    app::BattleCamera cam = app::BuildBattleCamera(5);
    engine::GameObject* sky = app::BuildBattleSky(cam.rig->transform());
    auto* px = sky->GetComponent<app::SkyParallax>();
    ASSERT_NE(px, nullptr);
    if (c.prepared)
      for (size_t i = 0; i < px->layers.size(); ++i) px->PreparePicture(i);
    const size_t before = engine::SpriteCache::rasterisations();
    // The menu's view, then the battle's closer one and a zoom between.
    for (float size : {5.f, 3.4f, 4.2f}) {
      cam.camera->GetComponent<engine::Camera>()->orthographicSize = size;
      Frame(2);
    }
    const size_t made = engine::SpriteCache::rasterisations() - before;
    if (c.nonePictured)
      EXPECT_EQ(made, 0u);
    else
      EXPECT_GE(made, app::SkyPictures().size());
  }
}

}  // namespace
