// A running battle of the game scene, split the way a frame's budget is: the logic and
// physics part (components, physics, tweens, the bot's pointer input) and the drawing part
// (the render system on the software renderer at phone resolution).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "CountingNew.hpp"
#include "app/BattleSession.hpp"
#include "app/HudLayerCache.hpp"
#include "battle/AutoPlayer.hpp"
#include "battle/BattleScreens.hpp"
#include "battle/Enemy.hpp"
#include "battle/GameManager.hpp"
#include "battle/Hero.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/anim/TweenSystem.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteCache.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "engine/ui/UISystem.hpp"
#include "foundation/RandNumber.hpp"
#include "foundation/SingletonQuitFlags.hpp"

namespace {

constexpr double kFrame = 1.0 / 60;

// The game scene with the autoplay bot fighting, on a 1080×1920 headless display. The
// render system is not added to the application: the benchmarks call it themselves.
class Battle {
 public:
  bool Open(benchmark::State& state, bool autoplay = true) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_Init(0);
    TTF_Init();
    IMG_Init(IMG_INIT_PNG);
    engine::Debug::minLevel = engine::LogLevel::Error;
    quiet_ = engine::Debug::SetSink([](engine::LogLevel, const std::string&) {});
    engine::Runtime::Get().Clear();
    SingletonQuitFlags::ResetAllForTests();
    engine::Time::Reset();
    engine::Tween::KillAll();
    engine::Physics2D::ResetSettings();
    engine::Input::Reset();
    engine::Random::Seed(7);
    RandNumber::Seed(7);
    if (!display_.Open("bench", 1080, 1920, true)) {
      state.SkipWithError("no display");
      return false;
    }
    app_.AddSubsystem(&input_);
    app_.AddSubsystem(&physics_);
    app_.AddSubsystem(&tweens_);
    engine::AppOptions options = app_.options();
    options.autoplay = autoplay;
    engine::PlayerPrefs::OpenInMemory();
    std::string error = app::StartBattleScene(options);
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      return false;
    }
    if (!autoplay) return true;
    // Until the hero stands on the stairs with an enemy to shoot at.
    for (int i = 0; i < 60 * 30 && !Fighting(); ++i) app_.Frame(kFrame);
    if (!Fighting()) {
      state.SkipWithError("the battle never reached a round");
      return false;
    }
    // A round in, drawn: sprites are rasterised, pools are filled.
    for (int i = 0; i < 60 * 2; ++i) {
      Frame();
      Render();
    }
    return true;
  }

  ~Battle() {
    engine::Runtime::Get().Clear();
    engine::Tween::KillAll();
    SingletonQuitFlags::ResetAllForTests();
    engine::PlayerPrefs::Close();
    engine::Debug::SetSink(quiet_);
    display_.Close();
    engine::Font::CloseAll();
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
  }

  static bool Fighting() {
    GameManager* gm = GameManager::instance;
    return gm && GameManager::is_gameStart && gm->currentHero && gm->currentEnemy;
  }

  void Frame() { app_.Frame(kFrame); }
  void Render() {
    render_.Render();
    render_.EndFrame();
  }
  // The world alone, then the HUD and screens over it, timed apart (milliseconds), and
  // the heap allocations each drawing made. Never inlined: callgrind counts what runs in it.
  [[gnu::noinline]] void RenderApart(double& world, double& hud, long* worldAllocs = nullptr,
                                     long* hudAllocs = nullptr) {
    using Clock = std::chrono::steady_clock;
    render_.RemoveOverlay(&ui_);
    long before = g_allocs.load();
    g_counting = true;
    auto t0 = Clock::now();
    render_.Render();
    auto t1 = Clock::now();
    long between = g_allocs.load();
    ui_.DrawOverlay();
    auto t2 = Clock::now();
    g_counting = false;
    if (worldAllocs) *worldAllocs += between - before;
    if (hudAllocs) *hudAllocs += g_allocs.load() - between;
    render_.EndFrame();
    render_.AddOverlay(&ui_);
    world = std::chrono::duration<double, std::milli>(t1 - t0).count();
    hud = std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  const engine::RenderSystem& render() const { return render_; }

 private:
  engine::Display display_;
  // A run of the program with the bot (its options say so): nothing stops the game to ask
  // the player anything. Whether the bot plays is set when the battle is configured.
  engine::Application app_{
      engine::AppOptions{.headless = true, .width = 1080, .height = 1920, .autoplay = true}};
  engine::InputSystem input_;
  engine::PhysicsSystem physics_;
  engine::TweenSystem tweens_;
  engine::RenderSystem render_;
  engine::UISystem ui_{render_};  // the HUD and the result screens, as in the program
  engine::Debug::Sink quiet_;
};

void BM_BattleLogicFrame(benchmark::State& state) {
  Battle battle;
  if (!battle.Open(state)) return;
  int fighting = 0, frames = 0;
  for (auto _ : state) {
    battle.Frame();
    ++frames;
    fighting += Battle::Fighting() ? 1 : 0;
  }
  state.counters["fighting"] = frames ? static_cast<double>(fighting) / frames : 0;
}
BENCHMARK(BM_BattleLogicFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->MinTime(1.0);

// Frames each run of the render benchmark draws, from the same start: the battle's logic
// steps a fixed 1/60 s and is seeded, so every run (and every build) draws the same frames,
// whatever the load; two builds can then be compared by time and, under
// `valgrind --tool=callgrind --toggle-collect='*RenderApart*'`, by instructions per frame.
// STAIRSHOT_BENCH_FRAMES and STAIRSHOT_BENCH_REPETITIONS shorten a run (under valgrind, say).
int FromEnvironment(const char* name, int fallback) {
  const char* v = std::getenv(name);
  int n = v ? std::atoi(v) : 0;
  return n > 0 ? n : fallback;
}
const int kRenderFrames = FromEnvironment("STAIRSHOT_BENCH_FRAMES", 600);
const int kRenderRepetitions = FromEnvironment("STAIRSHOT_BENCH_REPETITIONS", 5);

// The world's drawing is what is timed; the HUD drawn over it is reported as hud_ms.
// 0: the battle as it plays (the camera mostly still during a round); 1: the camera moved
// every frame, so nothing drawn before can be reused; 2: the camera zooming every frame,
// so no sprite rests at one size either (the worst case, as during a zoom); 3: one moment of
// the battle drawn over and over with the camera moved, the steadiest figure of the cost
// of drawing everything live.
void BM_BattleRenderFrame(benchmark::State& state) {
  Battle battle;
  if (!battle.Open(state)) return;
  bool pan = state.range(0) == 1, zoom = state.range(0) == 2, frozen = state.range(0) == 3;
  engine::Camera* cam = engine::Camera::main();
  int n = 0;
  double kept = 0, hudTotal = 0;
  long allocs = 0, hudAllocs = 0;
  uint64_t redraws = engine::RenderSystem::backdropRedraws();
  uint64_t pictures = app::HudLayerCache::captures();
  size_t rasters = engine::SpriteCache::rasterisations();
  for (auto _ : state) {
    state.PauseTiming();
    if (!frozen) battle.Frame();
    if ((pan || frozen) && cam) {
      engine::Vector3 p = cam->transform()->localPosition();
      cam->transform()->SetLocalPosition({p.x + ((n++ % 2) ? -0.03f : 0.03f), p.y, p.z});
    }
    if (zoom && cam) cam->orthographicSize *= (n++ % 40) < 20 ? 1.004f : 1.f / 1.004f;
    state.ResumeTiming();
    double world = 0, hud = 0;
    battle.RenderApart(world, hud, &allocs, &hudAllocs);
    state.SetIterationTime(world / 1000);
    hudTotal += hud;
    kept += battle.render().cachedLastFrame();
  }
  double frames = std::max<double>(1, static_cast<double>(state.iterations()));
  state.counters["hud_ms"] = hudTotal / frames;
  state.counters["renderers"] = battle.render().drawnLastFrame();
  state.counters["reused"] = kept / frames;
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / frames;
  state.counters["hud_allocs_per_frame"] = static_cast<double>(hudAllocs) / frames;
  // The HUD's cached pictures made anew (each costs a layer drawn into a picture).
  state.counters["hud_pictures_per_frame"] =
      static_cast<double>(app::HudLayerCache::captures() - pictures) / frames;
  state.counters["redraws"] =
      static_cast<double>(engine::RenderSystem::backdropRedraws() - redraws) / frames;
  // Sprite pictures made while the measured frames ran (logic or drawing): a run that made
  // some drew a different mix from one that made none.
  state.counters["rasterised"] =
      static_cast<double>(engine::SpriteCache::rasterisations() - rasters);
}
BENCHMARK(BM_BattleRenderFrame)
    ->UseManualTime()
    ->ArgName("pan")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRenderRepetitions)
    ->ReportAggregatesOnly(true)
    ->Iterations(kRenderFrames);

double Percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  size_t i = std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(i), v.end());
  return v[i];
}

// Whole stages played by a script through the controller's touch handlers, as a finger
// would: press, pull, release. Where to pull is worked out between frames, untimed, so
// the figures are the game's own frames (logic and drawing at 1080×1920) with their round
// starts, kills, coin showers and stage changes.
void BM_BattleStagesScripted(benchmark::State& state) {
  Battle battle;
  if (!battle.Open(state, /*autoplay=*/false)) return;
  const int wanted = static_cast<int>(state.range(0));
  int stages = 0, victories = 0, shots = 0, rounds = 0;
  auto report = BattleScreens::openResult;
  // This player skips the result screen: a second later the next stage, or the same again.
  int nextIn = -1;
  bool lastWon = false;
  BattleScreens::openResult = [&](bool victory) {
    ++stages;
    victories += victory ? 1 : 0;
    lastWon = victory;
    nextIn = 60;
  };
  // A lost duel is not continued.
  auto declined = BattleScreens::openContinue;
  BattleScreens::openContinue = [] {
    if (GameManager* gm = GameManager::instance) gm->ShowDefeatPopup();
  };
  // Out of arrows, this player declines the offer: the stage is lost and played again.
  auto offer = BattleScreens::openBuyArrow;
  BattleScreens::openBuyArrow = [] {
    if (GameManager* gm = GameManager::instance) {
      gm->ProcessingLose();
      gm->ShowDefeatPopup();
    }
  };
  using Clock = std::chrono::steady_clock;
  std::vector<double> work, logic, draw, hudDraw, withHud;
  int lastRound = -1;
  long drawAllocs = 0;
  size_t rastersAfterFirst = 0;
  for (auto _ : state) {
    // A shot in three frames: press, pull to the aim, release, through the pointer.
    size_t rasters = engine::SpriteCache::rasterisations();
    bool fought = false;
    int step = 0, still = 0;
    engine::Vector2 press, drag;
    engine::Vector3 lastCam;
    for (int frame = 0; frame < wanted * 60 * 90 && stages < wanted; ++frame) {
      GameManager* gm = GameManager::instance;
      if (nextIn >= 0 && nextIn-- == 0 && gm) {
        if (lastWon)
          gm->ProcessNextLevel();
        else
          gm->ProcessReplayGame();
      }
      Hero* hero = gm ? gm->currentHero.get() : nullptr;
      Enemy* foe = gm ? gm->currentEnemy.get() : nullptr;
      engine::Camera* cam = engine::Camera::main();
      bool ready = Battle::Fighting() && hero && foe && !foe->is_die && hero->canAttack &&
                   hero->is_idle && cam;
      // A finger waits for the view to stop moving, so the pull lands where it aimed.
      engine::Vector3 at = cam ? cam->transform()->position() : engine::Vector3{};
      still = (at.x == lastCam.x && at.y == lastCam.y) ? still + 1 : 0;
      lastCam = at;
      if (step == 0 && ready && still >= 10) {
        press = {1080 * (hero->FacesRight() ? 0.35f : 0.65f), 1920 * 0.72f};
        engine::Input::InjectPointerDown(press);
        step = 1;
      } else if (step == 1) {
        if (!ready) {
          engine::Input::InjectPointerUp(press);
          step = 0;
        } else {
          state.PauseTiming();
          engine::Vector2 target = foe->bodyObject ? engine::Vector2(foe->bodyObject->position())
                                                   : engine::Vector2(foe->transform()->position());
          AutoPlayer::Aim aim = AutoPlayer::Solve(*hero, target);
          float a = aim.angle * engine::Mathf::Deg2Rad, len = aim.force / 2;
          engine::Vector2 pull = hero->FacesRight()
                                     ? engine::Vector2{-std::sin(a) * len, std::cos(a) * len}
                                     : engine::Vector2{std::sin(a) * len, std::cos(a) * len};
          drag = cam->WorldToScreenPoint(engine::Vector2(cam->ScreenToWorldPoint(press)) + pull);
          state.ResumeTiming();
          engine::Input::InjectPointerMove(drag);
          step = 2;
        }
      } else if (step == 2) {
        engine::Input::InjectPointerUp(drag);
        ++shots;
        step = 0;
      }
      size_t rastersBefore = engine::SpriteCache::rasterisations();
      auto t0 = Clock::now();
      battle.Frame();
      auto t1 = Clock::now();
      double d = 0, h = 0;
      long madeNow = 0;
      battle.RenderApart(d, h, &madeNow);
      double l = std::chrono::duration<double, std::milli>(t1 - t0).count();
      // Frames before the first round are the scene loading, not the battle.
      fought = fought || Battle::Fighting();
      if (!fought) continue;
      // Once the first stage has shown every picture, a battle frame should make none.
      if (stages >= 1) rastersAfterFirst += engine::SpriteCache::rasterisations() - rastersBefore;
      drawAllocs += madeNow;
      logic.push_back(l);
      draw.push_back(d);
      hudDraw.push_back(h);
      work.push_back(l + d);
      withHud.push_back(l + d + h);
      if (gm && gm->currentRound != lastRound) {
        if (gm->currentRound > lastRound) ++rounds;
        lastRound = gm->currentRound;
      }
    }
    state.counters["rasterised"] =
        static_cast<double>(engine::SpriteCache::rasterisations() - rasters);
  }
  BattleScreens::openResult = report;
  BattleScreens::openBuyArrow = offer;
  BattleScreens::openContinue = declined;
  state.counters["stages"] = stages;
  state.counters["victories"] = victories;
  state.counters["rasterised_after_first_stage"] = static_cast<double>(rastersAfterFirst);
  state.counters["round_starts"] = rounds;
  state.counters["shots"] = shots;
  state.counters["frames"] = static_cast<double>(work.size());
  state.counters["median_ms"] = Percentile(work, 0.5);
  state.counters["p99_ms"] = Percentile(work, 0.99);
  state.counters["max_ms"] = work.empty() ? 0 : *std::max_element(work.begin(), work.end());
  state.counters["over_16ms"] = static_cast<double>(
      std::count_if(work.begin(), work.end(), [](double v) { return v > 1000.0 / 60; }));
  state.counters["render_median_ms"] = Percentile(draw, 0.5);
  state.counters["render_p99_ms"] = Percentile(draw, 0.99);
  state.counters["render_allocs"] = static_cast<double>(drawAllocs);
  state.counters["hud_median_ms"] = Percentile(hudDraw, 0.5);
  state.counters["with_hud_median_ms"] = Percentile(withHud, 0.5);
  state.counters["with_hud_p99_ms"] = Percentile(withHud, 0.99);
  state.counters["logic_median_ms"] = Percentile(logic, 0.5);
  state.counters["logic_p99_ms"] = Percentile(logic, 0.99);
}
BENCHMARK(BM_BattleStagesScripted)
    ->ArgName("stages")
    ->Arg(3)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
