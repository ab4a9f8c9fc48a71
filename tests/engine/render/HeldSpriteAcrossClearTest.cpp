// A sprite still held when the cache is cleared (a figure kept from an earlier scene) must
// still lose its pictures when the renderer closes: they are the renderer's textures, and a
// picture kept past it reads freed memory when drawn on the next one.
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MediaTestFixture.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteCache.hpp"
#include "engine/render/SpriteRenderer.hpp"

using namespace engine;

namespace {

class HeldSpriteAcrossClear : public testing_media::WorldTest {};

TEST_F(HeldSpriteAcrossClear, ItsPicturesGoWhenTheRendererCloses) {
  GameObject* cam = GameObject::Create("cam");
  cam->set_tag("MainCamera");
  cam->AddComponent<Camera>()->orthographicSize = 4.8f;
  auto* sr = GameObject::Create("coin")->AddComponent<SpriteRenderer>();
  sr->sprite = Sprite::Load("coin.svg");
  const std::shared_ptr<Sprite> held = sr->sprite;
  SpriteCache::Clear();  // the figure keeps its sprite
  Frame();
  ASSERT_EQ(held->pictureCount(), 1u) << "drawn again after the clear";
  EXPECT_EQ(Sprite::Load("coin.svg"), held) << "a held sprite stays the cache's own";
  display.Close();
  EXPECT_EQ(held->pictureCount(), 0u);
  ASSERT_TRUE(display.Open("test", width(), height(), true));
}

}  // namespace
