/*
 * Builds small scenes in a world that WorldTest sets up, runs frames with Frame, and checks the
 * outcome in three ways: the drawing order the renderer reports, the colours Pixel reads back from
 * the screen, and running totals of costly work such as rasterising a picture or rendering text.
 * World and screen are tied by 100 px to a unit, with the world origin at pixel (270, 480) and y
 * pointing up. A change to a scene shows in pixels and counters only after another Frame. The
 * particle test steps its system by hand with Simulate instead.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/MediaTestFixture.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/ShapeRenderer.hpp"
#include "engine/render/SortingLayer.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteCache.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/UIFactory.hpp"

using namespace engine;

namespace {

class RenderTest : public testing_media::WorldTest {
 protected:
  // Object and renderer are made in one call, so the order of Box calls is the creation order that
  // breaks ties in sorting.
  ShapeRenderer* Box(const char* name, Vector2 at, Color c, const char* layer, int order) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition({at.x, at.y, 0});
    auto* s = go->AddComponent<ShapeRenderer>();
    s->color = c;
    s->SetSortingLayerName(layer);
    s->sortingOrder = order;
    return s;
  }
  SpriteRenderer* SpriteAt(const char* file, Vector2 at, float scaleX = 1) {
    GameObject* go = GameObject::Create(file);
    go->transform()->SetPosition({at.x, at.y, 0});
    go->transform()->SetLocalScale({scaleX, 1, 1});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Load(file);
    return sr;
  }
};

TEST_F(RenderTest, WorldRenderersSortByLayerThenOrderThenCreation) {
  // The numbers set layer against order: "front" has the lowest order, -5, and still comes last,
  // while "back" has the highest, 100, and comes first.
  Box("front", {0, 0}, Color::white(), "Front", -5);
  Box("late", {0, 0}, Color::white(), "Default", 2);
  Box("order1", {0, 0}, Color::white(), "Default", 1);
  Box("early", {0, 0}, Color::white(), "Default", 2);  // same order as "late": created after it
  Box("back", {0, 0}, Color::white(), "Background", 100);
  std::vector<Renderer*> order;
  Renderer::SortedForDrawing(order);
  std::vector<std::string> names;
  for (Renderer* r : order) names.push_back(r->gameObject()->name());
  EXPECT_EQ(names, (std::vector<std::string>{"back", "order1", "late", "early", "front"}));
}

TEST_F(RenderTest, DrawingOrderKeptBetweenFramesFollowsEveryChangeLikeAFullSort) {
  std::vector<ShapeRenderer*> r;
  const char* layers[] = {"Default", "Front", "Background"};
  // Each layer gets four boxes with distinct orders: Default 0, 1, 2, 3 (i = 0, 3, 6, 9), Front 2,
  // 3, 4, 0 and Background 4, 0, 1, 2. Ties thus come only from the changes below.
  for (int i = 0; i < 12; ++i)
    r.push_back(Box("box", {0, 0}, Color::white(), layers[i % 3], (i * 7) % 5));
  Frame();
  // Compares the order the renderer kept from its last frame with one sorted from scratch now, so
  // a Frame has to run between a change and this check.
  auto expectFullSort = [&](const char* after) {
    SCOPED_TRACE(after);
    std::vector<Renderer*> sorted;
    Renderer::SortedForDrawing(sorted);
    EXPECT_EQ(render->drawOrder(), sorted);
  };
  expectFullSort("the first frame");
  ShapeRenderer* added = nullptr;
  // The changes pile up on one scene and must run in this order. "added" is null until the entry
  // that creates it has run, and r[8] points to a destroyed object after its entry, so no later
  // entry may use it. Setting r[1] to the order of r[4] makes a real tie, as both are in Front
  // with order 3 afterwards.
  struct Change {
    const char* what;
    std::function<void()> apply;
  } changes[] = {
      {"nothing", [] {}},
      {"an order raised", [&] { r[3]->sortingOrder = 9; }},
      {"an order lowered below all", [&] { r[7]->sortingOrder = -3; }},
      {"an order set to a tie", [&] { r[1]->sortingOrder = r[4]->sortingOrder; }},
      {"a layer changed", [&] { r[5]->SetSortingLayerName("Front"); }},
      {"a layer and order changed",
       [&] {
         r[0]->SetSortingLayerName("Background");
         r[0]->sortingOrder = 100;
       }},
      {"a renderer disabled", [&] { r[2]->set_enabled(false); }},
      {"it enabled again", [&] { r[2]->set_enabled(true); }},
      {"its object switched off", [&] { r[6]->gameObject()->SetActive(false); }},
      {"and on", [&] { r[6]->gameObject()->SetActive(true); }},
      {"a renderer added",
       [&] {
         added = Box("new", {0, 0}, Color::white(), "Default", 0);
       }},
      {"a renderer destroyed", [&] { DestroyImmediate(r[8]->gameObject()); }},
      {"the new one moved and an old one disabled in the same frame",
       [&] {
         added->sortingOrder = -1;
         r[9]->set_enabled(false);
       }},
  };
  for (const Change& c : changes) {
    c.apply();
    Frame();
    expectFullSort(c.what);
  }
  // Frames where nothing changes do not sort.
  uint64_t sorts = render->sorts();
  Frame(5);
  EXPECT_EQ(render->sorts(), sorts);
  expectFullSort("still frames");
}

TEST_F(RenderTest, LaterInSortOrderIsPaintedOnTopAndDisabledOnesAreNot) {
  Box("red", {0, 0}, Color::red(), "Default", 5);
  Box("green", {0, 0}, Color::green(), "Default", 1);
  ShapeRenderer* hidden = Box("hidden", {0, 0}, Color::white(), "Front", 0);
  // "hidden" is white and in the frontmost layer, so if it were drawn the green channel in the
  // middle would read 255 instead of 0.
  hidden->set_enabled(false);
  Frame();
  uint32_t mid = Pixel(270, 480);
  EXPECT_EQ(R(mid), 255);
  EXPECT_EQ(G(mid), 0);
  // Outside the 1×1 unit box the camera background shows.
  EXPECT_EQ(B(Pixel(10, 10)), 255);
  EXPECT_EQ(render->drawnLastFrame(), 2);
}

TEST_F(RenderTest, ScreenshotOfSpritesShowsThemWhereTheCameraPutsThem) {
  SpriteAt("star.svg", {-1, 2});
  SpriteAt("arrow.svg", {1, -2});
  SpriteAt("arrow.svg", {1, -3}, -1);  // mirrored by negative scale
  Frame();
  std::string shot =
      (std::filesystem::path(STAIRSHOT_BINARY).parent_path() / "render_sprites.png").string();
  EXPECT_TRUE(display.SaveScreenshot(shot));

  // Star (yellow) centred at world (-1, 2) = screen (170, 280).
  uint32_t star = Pixel(170, 280);
  EXPECT_GT(R(star), 200);
  EXPECT_GT(G(star), 170);
  EXPECT_LT(B(star), 120);
  // Arrow is 1.28 units long: its grey head at the right end, its red fletching at the left.
  auto head = [&](int x, int y) {
    // The head is told by its greyness: the three channels lie close together and blue stays below
    // 220. The blue background fails this, as its green and blue are 255 apart.
    uint32_t p = Pixel(x, y);
    return std::abs(R(p) - G(p)) < 30 && std::abs(G(p) - B(p)) < 40 && B(p) < 220;
  };
  // The arrow is centred at world (1, -2), which is pixel (370, 680). At 128 px long it reaches 64
  // px to each side, so 56 px is just inside its tip.
  EXPECT_TRUE(head(370 + 56, 680));
  EXPECT_FALSE(head(370 - 56, 680));
  // The mirrored one points the other way.
  EXPECT_TRUE(head(370 - 56, 780));
  EXPECT_FALSE(head(370 + 56, 780));
  // Background untouched away from the sprites.
  EXPECT_EQ(Pixel(500, 60), 0xFF0000FFu);
}

TEST_F(RenderTest, MissingOrBrokenSvgIsLoggedWithItsPathAndDrawnAsPlaceholder) {
  std::vector<std::string> errors;
  // The sink writes into a local vector, so the old one must be put back before the test can
  // leave. That happens ahead of the first ASSERT, which returns at once on failure.
  auto old = Debug::SetSink([&](LogLevel l, const std::string& line) {
    if (l == LogLevel::Error) errors.push_back(line);
  });
  // The process id keeps test processes that run at the same time out of each other's directory.
  auto dir =
      std::filesystem::temp_directory_path() / ("stairshot_svg_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The stream is a temporary and closes at the end of this statement, so the file is fully
  // written before it is loaded.
  std::ofstream(dir / "broken.svg") << "<svg this is not xml";
  std::string broken = (dir / "broken.svg").string();

  auto missing = Sprite::Load("no/such/picture.svg");
  auto bad = Sprite::Load(broken);
  Debug::SetSink(old);
  std::filesystem::remove_all(dir);

  EXPECT_TRUE(missing->isPlaceholder());
  EXPECT_TRUE(bad->isPlaceholder());
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find(SpriteCache::Resolve("no/such/picture.svg")), std::string::npos)
      << errors[0];
  // Searching backwards from position 0 can match only there, which makes this a test of how the
  // line starts.
  EXPECT_EQ(errors[0].rfind("Error : ", 0), 0u);
  EXPECT_NE(errors[1].find(broken), std::string::npos) << errors[1];
  // Asking again gives the same sprite without another error.
  EXPECT_EQ(Sprite::Load("no/such/picture.svg"), missing);

  // Drawn, it is the magenta checker.
  GameObject* go = GameObject::Create("p");
  auto* sr = go->AddComponent<SpriteRenderer>();
  sr->sprite = missing;
  sr->size = {2, 2};
  Frame();
  bool magenta = false, dark = false;
  // The sprite is 2 units wide, so it covers x from 170 to 370. The scan stays inside it and must
  // meet both colours of the checker.
  for (int x = 175; x < 365; x += 7) {
    uint32_t p = Pixel(x, 480);
    magenta |= R(p) > 240 && G(p) < 20 && B(p) > 240;
    dark |= R(p) < 50 && G(p) < 20 && B(p) < 50;
  }
  EXPECT_TRUE(magenta);
  EXPECT_TRUE(dark);
}

TEST_F(RenderTest, SvgIsRasterisedOncePerSizeStep) {
  auto s = Sprite::Load("coin.svg");
  ASSERT_FALSE(s->isPlaceholder());
  EXPECT_EQ(s->pixelSize(), Vector2(80, 80));
  SpriteRenderer* sr = SpriteAt("coin.svg", {0, 0});
  Frame(3);
  size_t after = SpriteCache::rasterisations();
  // Loading the sprite twice and drawing three frames makes a single picture.
  EXPECT_EQ(after, 1u);
  sr->transform()->SetLocalScale({0.95f, 0.95f, 1});  // 76 px: the 80 px picture serves
  Frame();
  EXPECT_EQ(SpriteCache::rasterisations(), after);
  // Now 240 px are needed. The 80 px picture serves only up to 100 px, so exactly one more is
  // made.
  sr->transform()->SetLocalScale({3, 3, 1});
  Frame(2);
  EXPECT_EQ(SpriteCache::rasterisations(), after + 1);
  // Steps: never smaller than asked, less than twice as big, and each one reaches the next
  // (a picture serves from half to 1.25 times its width), so any width has one in reach.
  for (float w : {10.f, 17.f, 80.f, 81.f, 300.f, 1000.f, 4000.f}) {
    int r = Sprite::RasterWidth(w);
    EXPECT_GE(r, w);
    EXPECT_LT(r, std::max(16.f, w * 2));
    // Asking for one pixel more than r gives the next step up. The smallest width that step serves
    // must not lie above the largest one r serves: if r is 80 it serves up to 100, so the next
    // step may be at most 200.
    auto next = static_cast<float>(Sprite::RasterWidth(static_cast<float>(r) + 1));
    EXPECT_LE(next / Sprite::kKeepBigger, static_cast<float>(r) / Sprite::kKeepSmaller);
  }
}

// A sprite far off the screen (a menu's figure parked outside the field) gets no picture
// from the camera: it would be made at the camera's scale and never shown.
TEST_F(RenderTest, SpritesOffTheScreenAreNotRasterised) {
  struct Case {
    Vector3 at;
    size_t made;
  };
  const Case cases[] = {
      {{-10000, -10000, 0}, 0}, {{60, 0, 0}, 0}, {{0, -40, 0}, 0}, {{0, 0, 0}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at.x);
    // Without this the picture of an earlier case could serve a later one, and the count would
    // depend on the order of the cases.
    SpriteCache::DropPictures();
    SpriteRenderer* sr = SpriteAt("coin.svg", {0, 0});
    // The move comes before the first frame, so the sprite is never drawn at the origin where it
    // was made.
    sr->transform()->SetPosition(c.at);
    size_t before = SpriteCache::rasterisations();
    Frame(2);
    EXPECT_EQ(SpriteCache::rasterisations() - before, c.made);
    engine::Destroy(sr->gameObject());
    Frame();
  }
}

TEST_F(RenderTest, SameTextEachFrameIsRenderedOnce) {
  Canvas* canvas = UIFactory::CreateCanvas("c");
  Label* l =
      UIFactory::CreateLabel(canvas->transform(), "Score 120", 60, {0.5f, 0.5f}, {}, {600, 100});
  l->color = Color::white();
  Frame();
  // The count is a running total, so the checks compare against its value after the first frame:
  // five frames of the same text add nothing, and one changed digit adds one.
  size_t first = Font::renderCount();
  Frame(5);
  EXPECT_EQ(Font::renderCount(), first);
  l->text = "Score 121";
  Frame();
  EXPECT_EQ(Font::renderCount(), first + 1);
  // The text is really there: white pixels near the middle of the screen.
  int white = 0;
  for (int x = 200; x < 340; ++x) {
    uint32_t p = Pixel(x, 482);
    white += R(p) > 200 && G(p) > 200 && B(p) > 200;
  }
  EXPECT_GT(white, 5);
}

TEST_F(RenderTest, ParticlesRespectMaxLifetimeAndGravity) {
  GameObject* go = GameObject::Create("fx");
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->Stop();
  ps->SetMaxParticles(20);
  ps->startLifetimeMin = ps->startLifetimeMax = 0.5f;
  // With no starting speed, gravity is the only thing that moves the particles.
  ps->startSpeedMin = ps->startSpeedMax = 0;
  ps->gravity = {0, -10};
  ps->Emit(50);
  EXPECT_EQ(ps->particleCount(), 20);
  ps->Simulate(0.25f);
  for (const auto& p : ps->particles()) {
    // The vector can hold more slots than there are live particles. The live ones come first, so
    // the loop stops at the slot whose index reaches the count.
    if (&p - ps->particles().data() >= ps->particleCount()) break;
    EXPECT_LT(p.velocity.y, 0);
    EXPECT_LT(p.position.y, 0);
  }
  // The age is now 0.25 + 0.3 = 0.55 s, past the lifetime of 0.5 s, so all are gone.
  ps->Simulate(0.3f);
  EXPECT_EQ(ps->particleCount(), 0);

  // Continuous emission at 10/s over one second, plus one burst of 5 at its start.
  ps->emissionRate = 10;
  // A life of 5 s outlasts the simulated second, so nothing dies while counting. Ten steps of 0.1
  // s give 10 particles and the burst 5, which stays under the cap of 20; the tolerance of 1
  // allows for rounding in the summed steps.
  ps->startLifetimeMin = ps->startLifetimeMax = 5;
  ps->bursts = {{0, 5}};
  ps->duration = 2;
  ps->Play();
  for (int i = 0; i < 10; ++i) ps->Simulate(0.1f);
  EXPECT_NEAR(ps->particleCount(), 15, 1);
  EXPECT_EQ(ps->maxParticles(), 20);
}

}  // namespace
