// A long autoplay run of the game scene, the way a player's device sees it: every frame's
// work (logic and drawing at 540×960) is timed, the first frame of each stage apart, and
// objects, pools, textures and memory are read at the end of each stage to see nothing
// grows. STAIRSHOT_BENCH_STAGES sets the number of stages (40 by default).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <execinfo.h>
#include <malloc.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CountingNew.hpp"
#include "app/BattleSession.hpp"
#include "battle/BattleScreens.hpp"
#include "battle/GameManager.hpp"
#include "battle/Hero.hpp"
#include "battle/ObjectPooling.hpp"
#include "battle/SmartPool.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/anim/TweenSystem.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Heap.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteCache.hpp"
#include "engine/render/Texture.hpp"
#include "engine/store/FrameCommit.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "engine/ui/UISystem.hpp"
#include "foundation/EventDispatcher.hpp"
#include "foundation/RandNumber.hpp"
#include "foundation/SingletonQuitFlags.hpp"
#include "gamedata/MapLevel.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// The bytes SDL and its libraries (SDL_image, SDL_ttf) have out through SDL's allocator:
// surfaces, textures' pixels, glyphs. FreeType's own faces and caches use malloc apart.
std::atomic<long long> g_sdlBytes{0};
void* SdlMalloc(size_t n) {
  void* p = std::malloc(n);
  if (p) g_sdlBytes += static_cast<long long>(malloc_usable_size(p));
  return p;
}
void* SdlCalloc(size_t n, size_t size) {
  void* p = std::calloc(n, size);
  if (p) g_sdlBytes += static_cast<long long>(malloc_usable_size(p));
  return p;
}
void* SdlRealloc(void* old, size_t n) {
  long long before = old ? static_cast<long long>(malloc_usable_size(old)) : 0;
  void* p = std::realloc(old, n);
  if (p)
    g_sdlBytes += static_cast<long long>(malloc_usable_size(p)) - before;
  else if (n == 0)
    g_sdlBytes -= before;
  return p;
}
void SdlFree(void* p) {
  if (p) g_sdlBytes -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}

long CurrentRssKb() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct Counts {
  size_t objects = 0;
  size_t components = 0;
  size_t listeners = 0;  // event listeners registered
  int tweens = 0;
  size_t arrows = 0;  // every arrow the pool holds, idle or in play
  size_t arrowsInPlay = 0;
  size_t platforms = 0;  // in the chain and idle in the pool
  size_t smartPooled = 0;
  size_t textures = 0;
  long peakKb = 0;
  size_t heapKb = 0;  // heap in use (textures of a software display included)
  long long sqliteKb = 0;
  // The most each part of the memory held so far (sampled every few frames): C++ objects
  // (operator new), what C libraries took with malloc (pictures, glyphs), SQLite.
  long long peakNewKb = 0, peakMallocKb = 0, peakSqliteKb = 0;
  // Where the heap stands at the stage's end: resident now, the arenas' bytes in use and
  // free but held, big blocks mapped apart, SDL's bytes, sprite pictures, cached texts.
  long rssKb = 0;
  size_t arenaKb = 0, inUseKb = 0, freeHeldKb = 0, mappedKb = 0;
  long long sdlKb = 0, newKb = 0;
  size_t spareKb = 0, spares = 0;
  size_t pictureKb = 0, spritesHolding = 0, texts = 0, spritesLoaded = 0, sourceKb = 0;
  std::map<std::string, int> byName;                // "parent/name" → objects, when verbose
  std::map<std::string, size_t> pictureKbBySprite;  // what the picture cache holds, verbose
};

// A round is being fought (the frame the last round is won in moves past the last one).
bool RoundBegan(const GameManager* gm) {
  return gm && gm->currentRound >= 0 && gm->floorLevelData &&
         gm->currentRound < gm->floorLevelData->RoundCount();
}

void CountNames(engine::GameObject* go, std::map<std::string, int>& out) {
  engine::Transform* parent = go->transform()->parent();
  ++out[(parent ? parent->gameObject()->name() : std::string("-")) + "/" + go->name()];
  for (engine::Transform* child : go->transform()->children()) CountNames(child->gameObject(), out);
}

Counts Read(bool names = false) {
  Counts c;
  if (names) {
    for (engine::GameObject* root : engine::Runtime::Get().RootObjects())
      CountNames(root, c.byName);
    engine::SpriteCache::ForEachPicture(
        [](const engine::Sprite& s, int, int, size_t bytes, int64_t, void* out) {
          (*static_cast<std::map<std::string, size_t>*>(out))[s.path()] += bytes / 1024;
        },
        &c.pictureKbBySprite);
  }
  c.objects = engine::Runtime::Get().objectCount();
  c.components = engine::Runtime::Get().components().size();
  c.tweens = engine::Tween::ActiveCount();
  if (EventDispatcher* events = EventDispatcher::IsNull() ? nullptr : EventDispatcher::Instance())
    for (int id = 0; id < 128; ++id) c.listeners += events->ListenerCount(static_cast<EventID>(id));
  if (ObjectPooling* p = ObjectPooling::Instance()) {
    c.arrows = p->arrow_idle.size() + p->arrow_play.size();
    c.arrowsInPlay = p->arrow_play.size();
  }
  // Every platform made, in the chain or idle: the chain's own length follows the stage.
  if (GameManager* gm = GameManager::instance) {
    c.platforms = gm->listPlatform.size();
    if (ObjectPooling* p = ObjectPooling::Instance())
      c.platforms += p->idleCount(gm->platformPrefab);
  }
  if (SmartPool* sp = SmartPool::Instance())
    for (const auto& [prefab, pool] : sp->pools) c.smartPooled += pool->all.size();
  c.textures = engine::SpriteCache::textureCount() + engine::SpriteCache::exactTextureCount();
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  c.peakKb = u.ru_maxrss;
  c.heapKb = mallinfo2().uordblks / 1024;
  c.sqliteKb = sqlite3_memory_used() / 1024;
  const struct mallinfo2 m = mallinfo2();
  c.rssKb = CurrentRssKb();
  c.arenaKb = m.arena / 1024;
  c.inUseKb = m.uordblks / 1024;
  c.freeHeldKb = m.fordblks / 1024;
  c.mappedKb = m.hblkhd / 1024;
  c.sdlKb = g_sdlBytes.load() / 1024;
  c.newKb = g_liveBytes.load() / 1024;
  c.pictureKb = engine::SpriteCache::pictureBytes() / 1024;
  c.spritesHolding = engine::SpriteCache::spritesWithPictures();
  c.texts = engine::Font::cachedTexts();
  c.spritesLoaded = engine::SpriteCache::spritesLoaded();
  c.spareKb = engine::Texture::spareBytes() / 1024;
  c.spares = engine::Texture::spareTwins();
  c.sourceKb = engine::SpriteCache::sourceBytes() / 1024;
  return c;
}

// Running maxima of the parts of the heap, for telling what the peak memory grows with.
struct MemoryPeaks {
  long long newKb = 0, mallocKb = 0, sqliteKb = 0;
  void Sample() {
    const struct mallinfo2 m = mallinfo2();
    const long long total = static_cast<long long>(m.uordblks + m.hblkhd) / 1024;
    const long long cxx = g_liveBytes.load() / 1024;
    const long long sql = sqlite3_memory_used() / 1024;
    newKb = std::max(newKb, cxx);
    sqliteKb = std::max(sqliteKb, sql);
    mallocKb = std::max(mallocKb, total - cxx - sql);
  }
};

double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  size_t i = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(i), v.end());
  return v[i];
}

// Where a frame's time went, for the slow-frame lines: one mark before the other
// subsystems and one after them.
struct Split {
  Clock::time_point begin, fixedFrom, renderFrom, renderTo;
  double physics = 0;
  struct First final : engine::Subsystem {
    Split* s;
    void BeginFrame() override {
      s->begin = Clock::now();
      s->physics = 0;
    }
    void FixedStep(float) override { s->fixedFrom = Clock::now(); }
    void Render() override { s->renderFrom = Clock::now(); }
  } first;
  struct Last final : engine::Subsystem {
    Split* s;
    void FixedStep(float) override {
      s->physics += std::chrono::duration<double, std::milli>(Clock::now() - s->fixedFrom).count();
    }
    void Render() override { s->renderTo = Clock::now(); }
  } last;
  Split() {
    first.s = this;
    last.s = this;
  }
  double Logic() const {
    return std::chrono::duration<double, std::milli>(renderFrom - begin).count();
  }
  double Draw() const {
    return std::chrono::duration<double, std::milli>(renderTo - renderFrom).count();
  }
};

// The game scene with the autoplay bot, on a 540×960 headless display that draws.
struct Scene {
  engine::Display display;
  engine::Application app{
      engine::AppOptions{.headless = true, .width = 540, .height = 960, .autoplay = true}};
  engine::InputSystem input;
  engine::PhysicsSystem physics;
  engine::TweenSystem tweens;
  engine::RenderSystem render;
  engine::UISystem ui{render};  // the menus and result screens, pressed like the program's
  std::optional<engine::FrameCommit> frameCommit;  // a frame's saves at its end, as the game
  engine::Debug::Sink quiet;
  Split split;

  bool Open(benchmark::State& state) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_SetMemoryFunctions(SdlMalloc, SdlCalloc, SdlRealloc, SdlFree);
    SDL_Init(0);
    TTF_Init();
    IMG_Init(IMG_INIT_PNG);
    engine::Debug::minLevel = engine::LogLevel::Error;
    quiet = engine::Debug::SetSink([](engine::LogLevel, const std::string&) {});
    engine::Runtime::Get().Clear();
    SingletonQuitFlags::ResetAllForTests();
    engine::Time::Reset();
    engine::Tween::KillAll();
    engine::Physics2D::ResetSettings();
    engine::Input::Reset();
    engine::Random::Seed(3);
    RandNumber::Seed(3);
    if (!display.Open("bench", 540, 960, true)) {
      state.SkipWithError("no display");
      return false;
    }
    app.AddSubsystem(&split.first);
    app.AddSubsystem(&input);
    app.AddSubsystem(&physics);
    app.AddSubsystem(&tweens);
    app.AddSubsystem(&render);
    app.AddSubsystem(&split.last);
    engine::AppOptions options = app.options();
    options.autoplay = true;
    engine::PlayerPrefs::OpenInMemory();
    std::string error = app::StartBattleScene(options);
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      return false;
    }
    frameCommit.emplace();
    app.AddSubsystem(&*frameCommit);
    return true;
  }
  ~Scene() {
    if (frameCommit) app.RemoveSubsystem(&*frameCommit);
    frameCommit.reset();
    engine::Runtime::Get().Clear();
    engine::Tween::KillAll();
    SingletonQuitFlags::ResetAllForTests();
    engine::PlayerPrefs::Close();
    engine::Debug::SetSink(quiet);
    display.Close();
    engine::Font::CloseAll();
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
  }
};

void BM_AutoplayStages(benchmark::State& state) {
  int wanted = 40;
  if (const char* e = std::getenv("STAIRSHOT_BENCH_STAGES")) wanted = std::max(6, std::atoi(e));
  Scene scene;
  if (!scene.Open(state)) return;
  // (To try other budgets for the sprites' pictures.)
  if (const char* e = std::getenv("STAIRSHOT_BENCH_PICTURE_MB"))
    engine::SpriteCache::SetPictureBudget(static_cast<size_t>(std::atof(e) * 1048576.0));
  const size_t rasterisedBefore = engine::SpriteCache::rasterisations();
  engine::Application& app = scene.app;
  int stages = 0, victories = 0;
  bool stageStarting = true;
  std::vector<Counts> atEnd;
  const bool verbose = std::getenv("STAIRSHOT_BENCH_VERBOSE") != nullptr;
  // Frames printed as slow when verbose: over this many milliseconds of work.
  double slowMs = 16.7;
  if (const char* e = std::getenv("STAIRSHOT_BENCH_SLOW_MS")) slowMs = std::atof(e);
  auto report = BattleScreens::openResult;
  BattleScreens::openResult = [&](bool victory) {
    ++stages;
    victories += victory ? 1 : 0;
    atEnd.push_back(Read(verbose));
    // (Only stage 5's lists and the last's are compared: the others' would be the bench's own
    // growth.)
    if (atEnd.size() >= 2 && atEnd.size() - 2 != 4) {
      std::map<std::string, int>().swap(atEnd[atEnd.size() - 2].byName);
      if (atEnd.size() - 2 > 4) {
        // What the cache held beyond stage 5's at a stage whose peak rose.
        const Counts& was = atEnd[atEnd.size() - 3];
        const Counts& now = atEnd[atEnd.size() - 2];
        if (now.peakKb > was.peakKb + 256)
          for (const auto& [path, kb] : now.pictureKbBySprite) {
            auto it = atEnd[4].pictureKbBySprite.find(path);
            size_t before = it == atEnd[4].pictureKbBySprite.end() ? 0 : it->second;
            if (kb > before + 64)
              std::fprintf(stderr, "stage %zu (peak %+ld kB) holds %+ld kB of %s\n",
                           atEnd.size() - 1, now.peakKb - was.peakKb,
                           static_cast<long>(kb) - static_cast<long>(before), path.c_str());
          }
      }
      if (atEnd.size() - 3 != 4 && atEnd.size() >= 3)
        std::map<std::string, size_t>().swap(atEnd[atEnd.size() - 3].pictureKbBySprite);
    }
    stageStarting = true;  // the next stage's first round comes after the intro
    if (report) report(victory);
  };

  // Room for every frame from the start, so the bench's own list does not count as growth.
  std::vector<double> frames;
  frames.reserve(static_cast<size_t>(wanted) * 60 * 120);
  std::fill_n(std::back_inserter(frames), frames.capacity(), 0.0);
  frames.clear();
  std::vector<double> firsts;
  firsts.reserve(static_cast<size_t>(wanted) + 1);
  std::vector<double> roundStarts;  // the other rounds' first frames
  std::vector<double> heroIns;      // frames a hero came out in with none out before (start)
  bool wasFighting = false;
  size_t battleRasters = 0;
  // The pictures each frame made, when verbose (printed after the first stage).
  struct Rastered {
    const engine::Sprite* sprite;
    int width, height;
  };
  static std::vector<Rastered> rastered;
  rastered.reserve(256);
  if (verbose)
    engine::SpriteCache::onRaster = [](const engine::Sprite& s, int w, int h) {
      if (rastered.size() < rastered.capacity()) rastered.push_back({&s, w, h});
    };
  double appFirst = 0;  // the game scene's first frame: its Starts and the first drawing
  MemoryPeaks peaks;
  auto report2 = BattleScreens::openResult;
  BattleScreens::openResult = [&](bool victory) {
    peaks.Sample();
    report2(victory);
    atEnd.back().peakNewKb = peaks.newKb;
    atEnd.back().peakMallocKb = peaks.mallocKb;
    atEnd.back().peakSqliteKb = peaks.sqliteKb;
  };
  for (auto _ : state) {
    const int limit = wanted * 60 * 120;
    for (int i = 0; i < limit && stages < wanted; ++i) {
      size_t rasters = engine::SpriteCache::rasterisations();
      size_t objects = engine::Runtime::Get().objectCount();
      int round = GameManager::instance ? GameManager::instance->currentRound : -9;
      bool heroOut = GameManager::instance && GameManager::instance->currentHero;
      auto t0 = Clock::now();
      app.Frame(1.0 / 60);
      double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      if (i % 30 == 0) peaks.Sample();
      if (verbose && ms > slowMs) {
        std::fprintf(
            stderr,
            "slow frame %d: %.1f ms (logic %.1f, of it physics %.1f, draw %.1f), %zu rasterised, "
            "objects %+ld, round %d -> %d\n",
            i, ms, scene.split.Logic(), scene.split.physics, scene.split.Draw(),
            engine::SpriteCache::rasterisations() - rasters,
            static_cast<long>(engine::Runtime::Get().objectCount()) - static_cast<long>(objects),
            round, GameManager::instance ? GameManager::instance->currentRound : -9);
      }
      bool fighting = GameManager::is_gameStart;
      // Pictures rasterised while fighting, once the first stage filled the caches.
      if (fighting && wasFighting && stages >= 1)
        battleRasters += engine::SpriteCache::rasterisations() - rasters;
      if (verbose && stages >= 1) {
        for (const Rastered& r : rastered)
          std::fprintf(stderr, "rasterised in a %s frame %d (stage %d): %s at %dx%d\n",
                       fighting && wasFighting ? "battle" : "screen", i, stages + 1,
                       r.sprite->path().c_str(), r.width, r.height);
      }
      rastered.clear();
      GameManager* gm = GameManager::instance;
      bool roundStart = gm && gm->currentRound != round && RoundBegan(gm);
      if (!heroOut && gm && gm->currentHero) heroIns.push_back(ms);
      // The frame a stage's battle begins in may take longer (its first round is set up).
      if (stageStarting && fighting && !wasFighting) {
        firsts.push_back(ms);
        stageStarting = false;
      } else if (i == 0) {
        appFirst = ms;
      } else {
        frames.push_back(ms);
        if (roundStart) roundStarts.push_back(ms);
      }
      wasFighting = fighting;
    }
  }
  BattleScreens::openResult = report;
  engine::SpriteCache::onRaster = nullptr;
  state.counters["stages"] = stages;
  state.counters["battle_pictures_after_first"] = static_cast<double>(battleRasters);
  state.counters["victories"] = victories;
  state.counters["frames"] = static_cast<double>(frames.size());
  state.counters["median_ms"] = Percentile(frames, 0.5);
  state.counters["p99_ms"] = Percentile(frames, 0.99);
  state.counters["max_ms"] = frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
  state.counters["over_16ms"] = static_cast<double>(
      std::count_if(frames.begin(), frames.end(), [](double v) { return v > 16.7; }));
  state.counters["over_8ms"] = static_cast<double>(
      std::count_if(frames.begin(), frames.end(), [](double v) { return v > 8.0; }));
  state.counters["app_first_frame_ms"] = appFirst;
  state.counters["first_frame_max_ms"] =
      firsts.empty() ? 0 : *std::max_element(firsts.begin(), firsts.end());
  state.counters["round_start_max_ms"] =
      roundStarts.empty() ? 0 : *std::max_element(roundStarts.begin(), roundStarts.end());
  state.counters["hero_in_max_ms"] =
      heroIns.empty() ? 0 : *std::max_element(heroIns.begin(), heroIns.end());
  state.counters["rasterised"] =
      static_cast<double>(engine::SpriteCache::rasterisations() - rasterisedBefore);
  state.counters["heap_given_back"] = static_cast<double>(engine::Heap::givenBack());
  state.counters["heap_give_back_max_ms"] =
      static_cast<double>(engine::Heap::longestGiveBack().count()) / 1000.0;
  state.counters["budget_drops"] = static_cast<double>(engine::SpriteCache::budgetDrops());
  state.counters["spares_dropped"] = static_cast<double>(engine::SpriteCache::sparesDropped());
  state.counters["round_starts_over_16ms"] = static_cast<double>(
      std::count_if(roundStarts.begin(), roundStarts.end(), [](double v) { return v > 16.7; }));
  if (atEnd.size() >= 6) {
    const Counts& a = atEnd[4];  // after stage 5
    const Counts& b = atEnd.back();
    auto grew = [](size_t x, size_t y) { return static_cast<double>(y) - static_cast<double>(x); };
    state.counters["objects"] = static_cast<double>(b.objects);
    state.counters["objects_grew"] = grew(a.objects, b.objects);
    state.counters["components_grew"] = grew(a.components, b.components);
    state.counters["listeners_grew"] = grew(a.listeners, b.listeners);
    state.counters["arrows_grew"] = grew(a.arrows, b.arrows);
    state.counters["arrows_in_play_end"] = static_cast<double>(b.arrowsInPlay);
    state.counters["platforms_grew"] = grew(a.platforms, b.platforms);
    state.counters["smartpool_grew"] = grew(a.smartPooled, b.smartPooled);
    state.counters["textures_grew"] = grew(a.textures, b.textures);
    state.counters["peak_mb_grew"] = static_cast<double>(b.peakKb - a.peakKb) / 1024.0;
    // What it grew with: C++ objects, the pictures and glyphs C libraries hold, SQLite.
    state.counters["peak_objects_mb_grew"] =
        static_cast<double>(b.peakNewKb - a.peakNewKb) / 1024.0;
    state.counters["peak_pictures_mb_grew"] =
        static_cast<double>(b.peakMallocKb - a.peakMallocKb) / 1024.0;
    state.counters["peak_sqlite_mb_grew"] =
        static_cast<double>(b.peakSqliteKb - a.peakSqliteKb) / 1024.0;
  }
  if (verbose && atEnd.size() >= 6) {
    // Which objects grew from stage 5 to the last, by parent and name.
    const auto& a = atEnd[4].byName;
    for (const auto& [name, n] : atEnd.back().byName) {
      auto it = a.find(name);
      int before = it == a.end() ? 0 : it->second;
      if (n != before) std::fprintf(stderr, "grew %+d: %s (%d)\n", n - before, name.c_str(), n);
    }
    for (const auto& [name, n] : a)
      if (!atEnd.back().byName.count(name))
        std::fprintf(stderr, "grew %+d: %s (0)\n", -n, name.c_str());
  }
  if (verbose)
    for (size_t i = 0; i < atEnd.size(); ++i)
      std::fprintf(
          stderr,
          "stage %zu: objects %zu components %zu listeners %zu tweens %d arrows %zu (in play %zu) "
          "platforms %zu smart %zu textures %zu peak %ld kB heap %zu kB (sqlite %lld kB); most "
          "so far: objects %lld kB, pictures and glyphs %lld kB, sqlite %lld kB\n",
          i + 1, atEnd[i].objects, atEnd[i].components, atEnd[i].listeners, atEnd[i].tweens,
          atEnd[i].arrows, atEnd[i].arrowsInPlay, atEnd[i].platforms, atEnd[i].smartPooled,
          atEnd[i].textures, atEnd[i].peakKb, atEnd[i].heapKb, atEnd[i].sqliteKb,
          atEnd[i].peakNewKb, atEnd[i].peakMallocKb, atEnd[i].peakSqliteKb);
  if (verbose) {
    // What the picture cache holds at the end, by sprite: bytes and frames since last drawn.
    std::map<std::string, std::pair<size_t, int64_t>> held;
    engine::SpriteCache::ForEachPicture(
        [](const engine::Sprite& s, int, int, size_t bytes, int64_t used, void* out) {
          auto& e = (*static_cast<decltype(held)*>(out))[s.path()];
          e.first += bytes;
          e.second = std::max(e.second, used);
        },
        &held);
    std::vector<std::pair<std::string, std::pair<size_t, int64_t>>> byBytes(held.begin(),
                                                                            held.end());
    std::sort(byBytes.begin(), byBytes.end(),
              [](const auto& a, const auto& b) { return a.second.first > b.second.first; });
    for (const auto& [path, e] : byBytes)
      std::fprintf(stderr, "held: %zu kB %s, drawn %lld frames ago\n", e.first / 1024, path.c_str(),
                   static_cast<long long>(engine::Time::frameCount - e.second));
  }
  if (verbose)
    for (size_t i = 0; i < atEnd.size(); ++i)
      std::fprintf(stderr,
                   "stage %zu heap: rss %ld kB; arena %zu kB, in use %zu, free held %zu, mapped "
                   "%zu; SDL %lld kB, C++ %lld kB; sprite pictures %zu kB in %zu sprites, "
                   "%zu texts; %zu sprites loaded keep %zu kB of files; %zu spare twins "
                   "%zu kB\n",
                   i + 1, atEnd[i].rssKb, atEnd[i].arenaKb, atEnd[i].inUseKb, atEnd[i].freeHeldKb,
                   atEnd[i].mappedKb, atEnd[i].sdlKb, atEnd[i].newKb, atEnd[i].pictureKb,
                   atEnd[i].spritesHolding, atEnd[i].texts, atEnd[i].spritesLoaded,
                   atEnd[i].sourceKb, atEnd[i].spares, atEnd[i].spareKb);
}
BENCHMARK(BM_AutoplayStages)->Iterations(1)->Unit(benchmark::kSecond);

// Heap allocations over a whole stage once the first one has filled the pools: the hero
// falls to the first enemy's arrow (a defeat), the stage is played again and won, with its
// kills, coin showers and round starts. Frames in which a round or a stage starts are
// counted apart from the others.
// BENCH_TRACE: where each counted allocation came from, on standard error, each frame's
// closed by a line saying whether a round started in it.
void TraceAllocation() {
  static thread_local bool inside = false;
  if (inside) return;
  inside = true;
  void* frames[16];
  int n = backtrace(frames, 16);
  static const char kSep[] = "---- allocation\n";
  (void)!write(2, kSep, sizeof kSep - 1);
  backtrace_symbols_fd(frames, n, 2);
  inside = false;
}

void BM_StageAllocations(benchmark::State& state) {
  Scene scene;
  if (!scene.Open(state)) return;
  int results = 0;
  std::vector<bool> outcomes;
  auto report = BattleScreens::openResult;
  BattleScreens::openResult = [&](bool victory) {
    ++results;
    outcomes.push_back(victory);
    if (report) report(victory);
  };
  long battleOthers = 0, screenOthers = 0;  // of the others: fighting, or menus and results
  auto run = [&](int untilResults, bool count, long* starts, long* others, long* frames) {
    int lastRound = GameManager::instance ? GameManager::instance->currentRound : -1;
    bool wasFighting = GameManager::is_gameStart;
    int fought = 0;
    for (int i = 0; i < 60 * 600 && results < untilResults; ++i) {
      GameManager* gm = GameManager::instance;
      // The measured stage begins with a defeat: three seconds into its first round the hero
      // takes a hit no health survives (the bot on map 1 wins before an enemy ever lands one).
      if (count && results < 2 && gm && GameManager::is_gameStart && gm->currentHero &&
          gm->currentRound >= 0 && !gm->currentHero->is_die && ++fought == 180)
        gm->currentHero->hit(gm->currentHero->maxHP * 10, BodyParts::other, nullptr);
      const bool inBattle = GameManager::is_gameStart;
      if (count && g_onCount)
        std::fprintf(stderr, "---- frame %d %s\n", i, inBattle ? "battle" : "screens");
      long before = g_allocs.load();
      g_counting = count;
      scene.app.Frame(1.0 / 60);
      g_counting = false;
      long made = g_allocs.load() - before;
      gm = GameManager::instance;
      int round = gm ? gm->currentRound : -1;
      // (A replay lost in its first round starts that round again: the round stays the same.)
      bool start =
          (round != lastRound || (!wasFighting && GameManager::is_gameStart)) && RoundBegan(gm);
      lastRound = round;
      wasFighting = GameManager::is_gameStart;
      if (!count) continue;
      if (g_onCount) {
        // Closes the frame's allocations in the trace, so they can be told apart.
        static const char kStart[] = "---- end of a round-start frame\n";
        static const char kOther[] = "---- end of a frame\n";
        if (start)
          (void)!write(2, kStart, sizeof kStart - 1);
        else
          (void)!write(2, kOther, sizeof kOther - 1);
      }
      (start ? *starts : *others) += made;
      if (!start) (inBattle ? battleOthers : screenOthers) += made;
      ++*frames;
    }
  };
  if (std::getenv("STAIRSHOT_BENCH_TRACE")) g_onCount = TraceAllocation;
  long warmStarts = 0, warmOthers = 0, warmFrames = 0;
  run(1, false, &warmStarts, &warmOthers, &warmFrames);  // the first stage fills the pools
  long starts = 0, others = 0, frames = 0;
  for (auto _ : state) run(3, true, &starts, &others, &frames);  // a defeat, then the replay
  BattleScreens::openResult = report;
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["results"] = results - 1;
  state.counters["lost_first"] = outcomes.size() >= 2 && !outcomes[1] ? 1 : 0;
  state.counters["won_replay"] = outcomes.size() >= 3 && outcomes[2] ? 1 : 0;
  state.counters["allocs_round_start_frames"] = static_cast<double>(starts);
  state.counters["allocs_other_frames"] = static_cast<double>(others);
  state.counters["allocs_other_battle_frames"] = static_cast<double>(battleOthers);
  state.counters["allocs_other_screen_frames"] = static_cast<double>(screenOthers);
}
BENCHMARK(BM_StageAllocations)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
