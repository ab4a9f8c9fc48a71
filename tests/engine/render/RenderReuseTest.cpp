// Drawing shortcuts of the software display (culling, the kept backdrop, exact-size,
// mirrored and tinted textures) must leave the picture as drawing everything in order.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HeapCount.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MediaTestFixture.hpp"
#include "engine/render/Painter.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/SortingLayer.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteCache.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Texture.hpp"

using namespace engine;

namespace {

class RenderReuseTest : public testing_media::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    dir = std::filesystem::temp_directory_path() / ("stairshot-reuse-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    WorldTest::TearDown();
    SpriteCache::Clear();
    std::filesystem::remove_all(dir);
  }

  ShapeRenderer* Box(Vector2 at, Vector2 size, Color c, int order, float rot = 0) {
    GameObject* go = GameObject::Create("box");
    go->transform()->SetPosition({at.x, at.y, 0});
    go->transform()->SetLocalRotation(rot);
    auto* s = go->AddComponent<ShapeRenderer>();
    s->size = size;
    s->color = c;
    s->sortingOrder = order;
    return s;
  }
  ShapeRenderer* Sky() {
    ShapeRenderer* g = Box({0, 0}, {7, 11}, Color::FromBytes(60, 140, 230), -10);
    g->gradient = true;
    g->bottomColor = Color::FromBytes(230, 240, 250);
    return g;
  }
  // A 40×20 picture that is not symmetric: red left half, a soft green corner on the right.
  std::string OddSvg() {
    std::string path = (dir / "odd.svg").string();
    std::ofstream(path) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\">"
                           "<rect x=\"0\" y=\"0\" width=\"20\" height=\"20\" fill=\"#e01010\"/>"
                           "<polygon points=\"20,0 40,0 40,20\" fill=\"#10e010\" "
                           "fill-opacity=\"0.6\"/></svg>";
    return path;
  }
  SpriteRenderer* Picture(const std::string& file, Vector2 at, float scaleX = 1, int order = 0) {
    GameObject* go = GameObject::Create("picture");
    go->transform()->SetPosition({at.x, at.y, 0});
    go->transform()->SetLocalScale({scaleX, 1, 1});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Load(file);
    sr->sortingOrder = order;
    return sr;
  }

  std::vector<uint32_t> Shot() {
    std::vector<uint32_t> px(static_cast<size_t>(width() * height()));
    SDL_RenderReadPixels(display.renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(),
                         width() * 4);
    return px;
  }
  // The picture made by clearing and drawing every renderer in order, no shortcuts taken.
  std::vector<uint32_t> Reference() {
    RenderView view;
    view.camera = camera;
    view.screen = Painter::screenSize();
    Vector3 c = camera->transform()->position();
    view.centre = {c.x, c.y};
    view.ppu = camera->PixelsPerUnit(view.screen);
    Painter::Clear(camera->backgroundColor);
    std::vector<Renderer*> order;
    Renderer::SortedForDrawing(order);
    for (Renderer* r : order) r->Draw(view);
    return Shot();
  }
  // Largest difference of any channel between the frame just rendered and the reference.
  int DifferenceFromReference() {
    std::vector<uint32_t> got = Shot();
    std::vector<uint32_t> want = Reference();
    int worst = 0;
    for (size_t i = 0; i < got.size(); ++i)
      for (int s = 0; s < 32; s += 8)
        worst = std::max(worst, std::abs(static_cast<int>((got[i] >> s) & 255) -
                                         static_cast<int>((want[i] >> s) & 255)));
    return worst;
  }

  std::filesystem::path dir;
};

TEST_F(RenderReuseTest, CullingSkipsOnlyRenderersThatMissTheScreen) {
  // The screen is 5.4 × 9.6 units around the origin.
  struct Case {
    const char* what;
    Vector2 at;
    float rot;
    bool shown;
  } cases[] = {
      {"inside", {0, 0}, 0, true},
      {"over the left edge", {-3.1f, 0}, 0, true},
      {"over the right edge", {3.1f, 1}, 0, true},
      {"over the top edge", {0, 5.1f}, 0, true},
      {"over the bottom edge", {1, -5.1f}, 0, true},
      {"a turned corner reaching in", {3.05f, 5.05f}, 45, true},
      {"left of the screen", {-3.3f, 0}, 0, false},
      {"above the screen", {0, 5.4f}, 0, false},
      {"below and right", {3.5f, -5.5f}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShapeRenderer* box = Box(c.at, {1, 1}, Color::red(), 0, c.rot);
    Frame();
    EXPECT_EQ(render->drawnLastFrame(), c.shown ? 1 : 0);
    EXPECT_EQ(render->culledLastFrame(), c.shown ? 0 : 1);
    EXPECT_EQ(DifferenceFromReference(), 0);
    DestroyImmediate(box->gameObject());
  }
}

TEST_F(RenderReuseTest, StillSceneIsCopiedFromTheBackdropAndRedrawnWhenTheCameraMoves) {
  Sky();
  Picture(OddSvg(), {-1, 2});
  Box({1, -1}, {1.5f, 0.8f}, Color::FromBytes(250, 200, 40, 200), 3);
  Frame(50);
  uint64_t before = RenderSystem::backdropRedraws();
  EXPECT_EQ(render->cachedLastFrame(), 3);
  EXPECT_EQ(DifferenceFromReference(), 0);
  Frame(20);
  EXPECT_EQ(RenderSystem::backdropRedraws(), before) << "redrawn while nothing changed";

  // The camera moves: the first frames draw everything, and what shows has moved.
  uint32_t spot = Pixel(200, 300);
  camera->transform()->SetPosition({0.6f, -0.4f, 0});
  Frame();
  EXPECT_EQ(render->cachedLastFrame(), 0);
  EXPECT_EQ(DifferenceFromReference(), 0);
  EXPECT_NE(Pixel(200, 300), spot);
  // Once it rests again the backdrop is drawn anew, at the new place.
  Frame(40);
  EXPECT_EQ(RenderSystem::backdropRedraws(), before + 1);
  EXPECT_EQ(render->cachedLastFrame(), 3);
  EXPECT_EQ(DifferenceFromReference(), 0);
}

// A sky painting the whole screen spares the clear under it: what the last frame showed
// must never be left where the sky does not paint every pixel opaque.
TEST_F(RenderReuseTest, NothingOfTheLastFrameShowsWhereTheSkyDoesNotCoverIt) {
  struct Case {
    const char* name;
    Vector2 size;
    float alpha, bottomAlpha;
    float turned;
  };
  const Case cases[] = {
      {"covers the screen, opaque", {7, 11}, 1, 1, 0},
      {"see-through at the bottom", {7, 11}, 1, 0.5f, 0},
      {"short of the right edge", {5.3f, 11}, 1, 1, 0},
      {"turned", {6, 10.5f}, 1, 1, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShapeRenderer* sky = Box({0, 0}, c.size, Color(0.25f, 0.55f, 0.9f, c.alpha), -10, c.turned);
    sky->gradient = true;
    sky->bottomColor = Color(0.9f, 0.95f, 1, c.bottomAlpha);
    Box({0.5f, 0.5f}, {1, 1}, Color::FromBytes(250, 200, 40), 1);
    ShapeRenderer* flash = Box({0, 0}, {8, 12}, Color::FromBytes(255, 0, 255), 20);
    // Drawn live, then from the backdrop of a still scene: both start on the last frame.
    for (int still : {1, 50}) {
      flash->set_enabled(true);
      Frame(still);
      flash->set_enabled(false);
      Frame();
      EXPECT_EQ(DifferenceFromReference(), 0) << "after " << still << " frames";
    }
    for (Renderer* r : std::vector<Renderer*>(Renderer::Active()))
      DestroyImmediate(r->gameObject());
  }
}

TEST_F(RenderReuseTest, MovingRendererStaysUnderWhatWasAboveIt) {
  Sky();
  ShapeRenderer* mover = Box({-2, 0}, {1, 1}, Color::green(), 1);
  ShapeRenderer* cover = Box({0, 0}, {1.2f, 3}, Color::red(), 2);  // the mover passes under it
  Box({0, 3.5f}, {1, 1}, Color::white(), 3);                       // far from the mover
  Frame(40);
  for (int i = 0; i < 50; ++i) {
    mover->transform()->SetPosition({-2.f + 0.08f * static_cast<float>(i), 0, 0});
    Frame();
    ASSERT_EQ(DifferenceFromReference(), 0) << "frame " << i;
  }
  // The red cover was never put into the backdrop under the green mover.
  EXPECT_EQ(R(Pixel(270, 480)), 255);
  EXPECT_EQ(G(Pixel(270, 480)), 0);
  EXPECT_GE(render->cachedLastFrame(), 2);  // sky and the white box are still reused
  (void)cover;
}

TEST_F(RenderReuseTest, MirroredSpriteIsTheExactMirrorImage) {
  std::string file = OddSvg();
  // 40 px wide pictures centred on whole pixels: both are plain copies once they rest.
  Picture(file, {-1, 1});
  Picture(file, {1, 1}, -1);
  Frame(Sprite::kSettleFrames + 2);
  // Left picture spans x 150..189, the mirrored one 350..389, both y 370..389.
  int worst = 0;
  for (int y = 370; y < 390; y += 3)
    for (int i = 0; i < 40; ++i) {
      uint32_t a = Pixel(150 + i, y), b = Pixel(389 - i, y);
      worst =
          std::max({worst, std::abs(R(a) - R(b)), std::abs(G(a) - G(b)), std::abs(B(a) - B(b))});
    }
  EXPECT_EQ(worst, 0);
  EXPECT_GT(R(Pixel(155, 375)), 200);  // red half on the left of the plain one
  EXPECT_GT(R(Pixel(384, 375)), 200);  // and on the right of the mirrored one
  EXPECT_EQ(DifferenceFromReference(), 0);
  // The CPU screen reads the picture right to left: no mirrored copy of it is made.
  Rect uv;
  const Texture* tex = Sprite::Load(file)->TextureFor(40, 20, uv);
  ASSERT_NE(tex, nullptr);
  EXPECT_FALSE(tex->hasMirroredTwin());
}

TEST_F(RenderReuseTest, TintedSpriteLooksTheSameFromItsFirstFrameAndThroughAFade) {
  Sky();
  SpriteRenderer* sr = Picture(OddSvg(), {0, 0});
  sr->color = Color(0.5f, 0.8f, 1, 0.7f);
  Frame(2);
  std::vector<uint32_t> early = Shot();
  Frame(4);
  EXPECT_EQ(Shot(), early);  // a tint that holds changes nothing later on
  EXPECT_EQ(DifferenceFromReference(), 0);
  for (int i = 0; i < 30; ++i) {
    sr->color.a = 0.9f - 0.02f * static_cast<float>(i);
    Frame();
    ASSERT_EQ(DifferenceFromReference(), 0) << "frame " << i;
  }
}

TEST_F(RenderReuseTest, SpriteGetsAnExactTextureOnlyOnceItRests) {
  SpriteRenderer* sr = Picture("coin.svg", {0, 0});  // 80 px at scale 1
  Frame();
  EXPECT_EQ(SpriteCache::exactTextureCount(), 1u);  // made at the size it first shows at
  // Growing smoothly: a few size steps are rasterised, never every frame's size.
  for (int i = 0; i < 40; ++i) {
    float s = 1.f + 0.02f * static_cast<float>(i);
    sr->transform()->SetLocalScale({s, s, 1});
    Frame();
  }
  EXPECT_LE(SpriteCache::rasterisations(), 4u);
  EXPECT_EQ(SpriteCache::exactTextureCount(), 1u);
  Frame(Sprite::kSettleFrames + 1);
  Rect uv;
  float w = 80 * 1.78f;
  EXPECT_EQ(sr->sprite->TextureFor(w, w, uv)->width(), 142);
  EXPECT_EQ(SpriteCache::exactTextureCount(), 2u);
  // Resting at many sizes keeps only the latest few pictures.
  for (float s : {1.13f, 1.37f, 1.61f, 1.87f, 2.3f, 2.9f, 3.4f}) {  // none of them a size step
    sr->transform()->SetLocalScale({s, s, 1});
    Frame(Sprite::kSettleFrames + 1);
  }
  EXPECT_EQ(sr->sprite->pictureCount(), SpriteCache::kRastersPerSprite);
  EXPECT_EQ(DifferenceFromReference(), 0);
}

TEST_F(RenderReuseTest, PicturesServeNearbyWidthsAndTheLeastLatelyDrawnGoPastTheLimit) {
  SpriteRenderer* coin = Picture("coin.svg", {-1, 0});  // 80 px at scale 1
  SpriteRenderer* star = Picture("star.svg", {1, 0});
  Frame(Sprite::kSettleFrames + 2);
  size_t made = SpriteCache::rasterisations();
  EXPECT_EQ(made, 2u);
  // Resting a pixel off, or shrinking within reach, makes no new picture.
  struct Step {
    float scale;
    bool newPicture;
  } steps[] = {{81 / 80.f, false}, {79 / 80.f, false}, {0.7f, false}, {0.6f, true}, {0.6f, false}};
  for (const Step& st : steps) {
    coin->transform()->SetLocalScale({st.scale, st.scale, 1});
    Frame(st.scale == 0.6f ? Sprite::kSettleFrames + 2 : 3);
    EXPECT_EQ(SpriteCache::rasterisations(), made + (st.newPicture ? 1 : 0)) << st.scale;
    made = SpriteCache::rasterisations();
  }
  EXPECT_EQ(DifferenceFromReference(), 0);
  // Out of sight for long, the coin keeps its pictures while few sprites hold any: a screen
  // shown again after a stage finds its art ready.
  coin->set_enabled(false);
  const int idle = static_cast<int>(SpriteCache::kIdleFrames) + 61;
  Frame(idle);
  EXPECT_EQ(coin->sprite->pictureCount(), 2u);
  // Many more sprites shown once: past the limit the ones drawn least lately go, the coin
  // first; the star, drawn all along, keeps its own.
  std::vector<SpriteRenderer*> others;
  for (size_t i = 0; i < SpriteCache::kMostSprites + 44; ++i) {
    std::string path = (dir / ("dot" + std::to_string(i) + ".svg")).string();
    std::ofstream(path) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\">"
                           "<rect width=\"8\" height=\"8\" fill=\"#20c020\"/></svg>";
    others.push_back(Picture(path, {0, -2}));
  }
  Frame();
  for (SpriteRenderer* r : others) r->set_enabled(false);
  Frame(idle);
  EXPECT_EQ(SpriteCache::spritesWithPictures(), SpriteCache::kMostSprites);
  EXPECT_EQ(coin->sprite->pictureCount(), 0u);
  EXPECT_EQ(star->sprite->pictureCount(), 1u);
  coin->set_enabled(true);
  Frame();
  EXPECT_EQ(coin->sprite->pictureCount(), 1u);
  EXPECT_EQ(DifferenceFromReference(), 0);
}

TEST_F(RenderReuseTest, ARestingSizeGetsOnePictureWhateverThePicturesShape) {
  struct Case {
    int w, h;
    float scale;
  } cases[] = {{40, 20, 1.37f}, {10, 37, 1.13f}, {37, 10, 0.83f}, {23, 61, 1.21f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    SpriteCache::Clear();
    std::string path = (dir / ("shape" + std::to_string(c.w) + ".svg")).string();
    std::ofstream(path) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << c.w
                        << "\" height=\"" << c.h << "\"><rect width=\"" << c.w << "\" height=\""
                        << c.h << "\" fill=\"#d04010\"/></svg>";
    SpriteRenderer* sr = Picture(path, {0.003f, 0.007f});
    sr->transform()->SetLocalScale({c.scale * 3, c.scale * 3, 1});
    Frame(Sprite::kSettleFrames + 2);
    EXPECT_EQ(SpriteCache::rasterisations(), 1u);  // made at the size it first shows at
    sr->transform()->SetLocalScale({c.scale * 2.6f, c.scale * 2.6f, 1});  // in reach
    Frame(Sprite::kSettleFrames + 60);
    EXPECT_EQ(SpriteCache::rasterisations(), 2u);  // and once more where it rests
    // Within a pixel of the drawn size both ways, so it is copied unscaled.
    float w = static_cast<float>(c.w) * c.scale * 2.6f,
          h = static_cast<float>(c.h) * c.scale * 2.6f;
    Rect uv;
    const Texture* t = sr->sprite->TextureFor(w, h, uv);
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(static_cast<float>(t->width()), w, 1.f);
    EXPECT_NEAR(static_cast<float>(t->height()), h, 1.f);
    EXPECT_EQ(DifferenceFromReference(), 0);
    DestroyImmediate(sr->gameObject());
  }
}

TEST_F(RenderReuseTest, APictureOfASizeNoLongerShownGoesAfterAWhile) {
  SpriteRenderer* star = Picture("star.svg", {0, 0});
  Frame(Sprite::kSettleFrames + 2);
  star->transform()->SetLocalScale({1.2f, 1.2f, 1});  // in reach, then rested at
  Frame(Sprite::kSettleFrames + 2);
  star->transform()->SetLocalScale({1, 1, 1});
  Frame(3);
  EXPECT_EQ(star->sprite->pictureCount(), 2u);
  Frame(static_cast<int>(SpriteCache::kStalePictureFrames) + 61);
  EXPECT_EQ(star->sprite->pictureCount(), 1u);  // the size it is shown at stays
  EXPECT_EQ(DifferenceFromReference(), 0);
}

TEST_F(RenderReuseTest, PicturesPreparedAheadLetAHiddenFigureShowWithoutRasterising) {
  SpriteRenderer* shown = Picture("coin.svg", {-1, 2});  // drawn all along at 80 px
  Frame(Sprite::kSettleFrames + 2);
  struct Case {
    const char* what;
    float scale;
    float cameraWhilePreparing;  // orthographic size then (4.8: as when shown)
    float pixelsPerUnit;         // given to PreparePictures (0: the camera's)
  } cases[] = {{"through the camera as it is", 1.5f, 4.8f, 0},
               {"while the camera is elsewhere, at the size it will show", 1.3f, 3.1f, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* figure = GameObject::Create("figure");
    figure->SetActive(false);
    figure->transform()->SetLocalScale({c.scale, c.scale, 1});
    for (const char* file : {"coin.svg", "star.svg"}) {
      SpriteRenderer* part = Picture(file, {0, 0});
      part->transform()->SetParent(figure->transform(), false);
    }
    size_t made = SpriteCache::rasterisations();
    camera->orthographicSize = c.cameraWhilePreparing;
    EXPECT_EQ(SpriteRenderer::PreparePictures(*figure, c.pixelsPerUnit), 2);
    EXPECT_EQ(SpriteRenderer::PreparePictures(*figure, c.pixelsPerUnit), 0);  // already there
    camera->orthographicSize = 4.8f;
    EXPECT_EQ(SpriteCache::rasterisations(), made + 2);
    // The coin in sight keeps drawing from its own picture.
    Frame();
    Rect uv;
    EXPECT_EQ(shown->sprite->TextureFor(80, 80, uv)->width(), 80);
    figure->SetActive(true);
    Frame(Sprite::kSettleFrames + 2);
    EXPECT_EQ(SpriteCache::rasterisations(), made + 2);
    EXPECT_EQ(DifferenceFromReference(), 0);
    DestroyImmediate(figure);
  }
}

TEST_F(RenderReuseTest, PicturesStayWithinTheirByteBudgetAndComeBackWhenShownAgain) {
  struct Case {
    int pixels;   // each picture's side
    int sprites;  // shown in turn, `atOnce` at a time
    int atOnce;
    double pictures;  // the budget, in pictures
  } cases[] = {{32, 12, 3, 5}, {24, 8, 1, 1}, {48, 12, 6, 3}, {20, 20, 4, 10.5}, {64, 5, 2, 0.1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pixels) + "px, " + std::to_string(c.sprites) + " sprites, " +
                 std::to_string(c.atOnce) + " at once");
    SpriteCache::Clear();
    std::vector<SpriteRenderer*> all;
    for (int i = 0; i < c.sprites; ++i) {
      std::string path =
          (dir / ("budget" + std::to_string(c.pixels) + "_" + std::to_string(i) + ".svg")).string();
      std::ofstream(path) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << c.pixels
                          << "\" height=\"" << c.pixels << "\"><circle cx=\"" << c.pixels / 2
                          << "\" cy=\"" << c.pixels / 2 << "\" r=\"" << c.pixels / 2
                          << "\" fill=\"#" << std::hex << (0x202020 + i * 0x0a1c07) << std::dec
                          << "\"/></svg>";
      SpriteRenderer* sr =
          Picture(path, {-2.f + static_cast<float>(i % c.atOnce) * 0.8f, 1.f - 0.7f * (i % 5)});
      sr->set_enabled(false);
      all.push_back(sr);
    }
    all[0]->set_enabled(true);
    Frame();
    const size_t one = SpriteCache::pictureBytes();
    ASSERT_GT(one, 0u);
    SpriteCache::SetPictureBudget(static_cast<size_t>(c.pictures * static_cast<double>(one)));
    all[0]->set_enabled(false);
    // Two rounds through every group: the second finds the first's pictures dropped.
    for (int round = 0; round < 2; ++round)
      for (int first = 0; first < c.sprites; first += c.atOnce) {
        int shown = std::min(c.atOnce, c.sprites - first);
        for (int i = 0; i < shown; ++i) all[static_cast<size_t>(first + i)]->set_enabled(true);
        Frame();
        const size_t made = SpriteCache::rasterisations();
        for (int f = 0; f < 4; ++f) {
          // What is in sight keeps its pictures; the rest of the budget holds what fits.
          EXPECT_LE(SpriteCache::pictureBytes(),
                    std::max(SpriteCache::pictureBudget(), one * static_cast<size_t>(shown)));
          for (int i = 0; i < shown; ++i)
            EXPECT_EQ(all[static_cast<size_t>(first + i)]->sprite->pictureCount(), 1u);
          Frame();
        }
        EXPECT_EQ(SpriteCache::rasterisations(), made);  // none dropped while in sight
        if (round == 1) {
          EXPECT_EQ(DifferenceFromReference(), 0);
        }
        for (int i = 0; i < shown; ++i) all[static_cast<size_t>(first + i)]->set_enabled(false);
      }
    // Each picture made once a round, unless the budget held every one of them.
    bool allFit = static_cast<double>(c.sprites) <= c.pictures;
    EXPECT_EQ(SpriteCache::rasterisations(), static_cast<size_t>(c.sprites * (allFit ? 1 : 2)));
    for (SpriteRenderer* sr : all) DestroyImmediate(sr->gameObject());
  }
}

TEST_F(RenderReuseTest, APicturePreparedAheadOutlastsTheBudgetUntilItsHoldEnds) {
  SpriteRenderer* ahead = Picture("coin.svg", {-1, 0});  // 80 px wide when shown
  ahead->set_enabled(false);
  ASSERT_TRUE(SpriteCache::Prepare(*ahead->sprite, 80));
  SpriteCache::SetPictureBudget(1);  // room for nothing but this frame's
  SpriteRenderer* shown = Picture("star.svg", {1, 0});
  Frame(3);
  EXPECT_EQ(ahead->sprite->pictureCount(), 1u);  // held, though over the budget
  EXPECT_EQ(shown->sprite->pictureCount(), 1u);
  const size_t made = SpriteCache::rasterisations();
  ahead->set_enabled(true);
  shown->set_enabled(false);
  Frame();
  EXPECT_EQ(SpriteCache::rasterisations(), made);  // shows without being made again
  EXPECT_EQ(shown->sprite->pictureCount(), 0u);    // not held: dropped once not drawn
  // Prepared once and then not shown for longer than its hold, it goes like any other.
  ahead->set_enabled(false);
  shown->set_enabled(true);
  Frame(static_cast<int>(SpriteCache::kPreparedHoldFrames) + 2);
  EXPECT_EQ(ahead->sprite->pictureCount(), 0u);
  EXPECT_EQ(DifferenceFromReference(), 0);
}

// A figure's parts turn as it moves: prepared ahead as turned, a part's picture holds its
// premultiplied copy already, so its first turned draw makes nothing; other pictures
// prepared ahead (most are never drawn turned) hold none.
TEST_F(RenderReuseTest, APicturePreparedAsTurnedDrawsTurnedWithoutAllocating) {
  struct Case {
    const char* path;
    bool turned;
  };
  const Case cases[] = {{"coin.svg", true}, {"star.svg", false}, {"gem.svg", true}};
  const Vector2 turned[4] = {{200, 300}, {250, 330}, {220, 380}, {170, 350}};
  // The painter's own buffers, for its first turned draw.
  std::shared_ptr<Sprite> warm = SpriteCache::Load("coin.svg");
  ASSERT_TRUE(warm && SpriteCache::Prepare(*warm, 30, true));
  Painter::DrawQuad(SpriteCache::ForWidth(*warm, 30, true), {0, 0, 1, 1}, turned, Color::white());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::shared_ptr<Sprite> sprite = SpriteCache::Load(c.path);
    ASSERT_TRUE(sprite && sprite->isVector());
    ASSERT_TRUE(SpriteCache::Prepare(*sprite, 60, c.turned));
    const Texture* t = SpriteCache::ForWidth(*sprite, 60, true);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->hasPremultiplied(), c.turned);
    // Asked again (the next pass over what waits), nothing changes.
    EXPECT_FALSE(SpriteCache::Prepare(*sprite, 60, c.turned));
    if (!c.turned) continue;
    long made = 0;
    {
      HeapCount heap;
      Painter::DrawQuad(t, {0, 0, 1, 1}, turned, Color::white());
      made = heap.count();
    }
    EXPECT_EQ(made, 0);
  }
}

TEST_F(RenderReuseTest, CameraHookRunsRightBeforeItsViewIsDrawn) {
  // Moves a box in the hook, after every update of the frame: it is drawn where it was put.
  ShapeRenderer* box = Box({-2, 0}, {1, 1}, Color::FromBytes(255, 0, 0), 0);
  int calls = 0;
  camera->onPreRender = [&] {
    ++calls;
    box->transform()->SetPosition({1, 0, 0});
  };
  Frame();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(R(Pixel(370, 480)), 255);  // x 1 is 100 px right of the centre
  EXPECT_EQ(B(Pixel(70, 480)), 255);   // and nothing is left at x -2
  camera->onPreRender = nullptr;
}

}  // namespace
