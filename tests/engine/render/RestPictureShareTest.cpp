// A sprite that came to rest at a new size gets a picture of its own, but that picture is
// work done ahead (the one in hand serves meanwhile): in a frame whose share of such work is
// spent it waits, and it goes first in the next frame.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/AheadWork.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MediaTestFixture.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteCache.hpp"
#include "engine/render/SpriteRenderer.hpp"

using namespace engine;

namespace {

// Spends the frame's whole share in its update, every frame, before anything is drawn.
class Hog final : public Component {
 public:
  int steps = 0;
  void Update() override {
    if (!AheadWork::MayStart(this)) return;
    AheadWork::Timed timed;
    std::this_thread::sleep_for(AheadWork::kShare + std::chrono::microseconds(200));
    ++steps;
  }
};

class RestPictureShare : public testing_media::WorldTest {
 protected:
  void TearDown() override {
    WorldTest::TearDown();
    SpriteCache::Clear();
    AheadWork::Reset();
  }
  // A fresh world: a camera and a coin, 80 px at scale 1.
  SpriteRenderer* Coin() {
    Runtime::Get().Clear();
    SpriteCache::Clear();
    AheadWork::Reset();
    GameObject* cam = GameObject::Create("cam");
    cam->set_tag("MainCamera");
    cam->AddComponent<Camera>()->orthographicSize = 4.8f;
    auto* sr = GameObject::Create("coin")->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Load("coin.svg");
    return sr;
  }
};

// A size out of reach of the pictures in hand (a zoom) is made in the share too: in a frame
// already spent the nearest picture serves, and the new one comes in the next frame. But a
// picture is not blown up past twice its size (blocks on screen): that size is made at once.
TEST_F(RestPictureShare, ASizeOutOfReachWaitsForAFrameWithTimeToSpare) {
  struct Case {
    float scale;  // of the coin's 80 px
    bool waits;   // when another maker has spent the frame's share
  };
  for (const Case c : {Case{1.8f, true}, Case{2.6f, false}}) {
    for (const bool hogged : {false, true}) {
      SCOPED_TRACE(testing::Message()
                   << "scale " << c.scale
                   << (hogged ? ", another maker spends every frame's share" : ", alone"));
      SpriteRenderer* sr = Coin();
      GameObject* go = sr->gameObject();
      if (hogged) GameObject::Create("hog")->AddComponent<Hog>();
      Frame(2);
      const size_t before = SpriteCache::rasterisations();
      go->transform()->SetLocalScale({c.scale, c.scale, 1});  // past the 80 px in hand
      Frame();
      const bool waited = hogged && c.waits;
      EXPECT_EQ(SpriteCache::rasterisations(), before + (waited ? 0 : 1));
      EXPECT_EQ(sr->sprite->pictureCount(), waited ? 1u : 2u);
      // The zoom goes on, in the same step.
      go->transform()->SetLocalScale({c.scale * 1.015f, c.scale * 1.015f, 1});
      Frame();
      EXPECT_EQ(SpriteCache::rasterisations(), before + 1);
    }
  }
}

TEST_F(RestPictureShare, ARestedSizeWaitsForAFrameWithTimeToSpare) {
  int madeAt = -1;  // the frame it comes in without a hog
  for (const bool hogged : {false, true}) {
    SCOPED_TRACE(hogged ? "another maker spends every frame's share" : "alone");
    SpriteRenderer* sr = Coin();
    GameObject* go = sr->gameObject();
    Hog* hog = hogged ? GameObject::Create("hog")->AddComponent<Hog>() : nullptr;
    Frame(2);
    // A little bigger: the picture in hand serves while the new size settles.
    go->transform()->SetLocalScale({1.15f, 1.15f, 1});
    const size_t before = SpriteCache::rasterisations();
    int at = -1;
    for (int frame = 0; frame < Sprite::kSettleFrames + 6 && at < 0; ++frame) {
      Frame();
      if (SpriteCache::rasterisations() > before) at = frame;
    }
    ASSERT_GE(at, 0) << "the rested size got its picture";
    EXPECT_EQ(SpriteCache::rasterisations(), before + 1);
    if (!hog) {
      madeAt = at;
      continue;
    }
    // Not in the frame the hog spent, but first in the next (a loaded machine may make a
    // frame busy too); the hog misses that one frame.
    EXPECT_GT(at, madeAt);
    EXPECT_LE(at, madeAt + 3);
    EXPECT_GE(hog->steps, at);
  }
}

}  // namespace
