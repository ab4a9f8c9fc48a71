// A running battle of the game scene, split the way a frame's budget is: the logic and
// physics part (components, physics, tweens, the bot's pointer input) and the drawing part
// (the render system on the software renderer at phone resolution).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/BattleSession.hpp"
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
#include "engine/store/PlayerPrefs.hpp"
#include "foundation/RandNumber.hpp"
#include "foundation/SingletonQuitFlags.hpp"

namespace {

constexpr double kFrame = 1.0 / 60;

// The game scene with the autoplay bot fighting, on a 1080×1920 headless display. The
// render system is not added to the application: the benchmarks call it themselves.
class Battle {
 public:
  bool Open(benchmark::State& state) {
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
    options.autoplay = true;
    engine::PlayerPrefs::OpenInMemory();
    std::string error = app::StartBattleScene(options);
    if (!error.empty()) {
      state.SkipWithError(error.c_str());
      return false;
    }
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
  const engine::RenderSystem& render() const { return render_; }

 private:
  engine::Display display_;
  engine::Application app_{engine::AppOptions{.headless = true, .width = 1080, .height = 1920}};
  engine::InputSystem input_;
  engine::PhysicsSystem physics_;
  engine::TweenSystem tweens_;
  engine::RenderSystem render_;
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
  double kept = 0;
  uint64_t redraws = engine::RenderSystem::backdropRedraws();
  for (auto _ : state) {
    state.PauseTiming();
    if (!frozen) battle.Frame();
    if ((pan || frozen) && cam) {
      engine::Vector3 p = cam->transform()->localPosition();
      cam->transform()->SetLocalPosition({p.x + ((n++ % 2) ? -0.03f : 0.03f), p.y, p.z});
    }
    if (zoom && cam) cam->orthographicSize *= (n++ % 40) < 20 ? 1.004f : 1.f / 1.004f;
    state.ResumeTiming();
    battle.Render();
    kept += battle.render().cachedLastFrame();
  }
  double frames = std::max<double>(1, static_cast<double>(state.iterations()));
  state.counters["renderers"] = battle.render().drawnLastFrame();
  state.counters["reused"] = kept / frames;
  state.counters["redraws"] =
      static_cast<double>(engine::RenderSystem::backdropRedraws() - redraws) / frames;
}
BENCHMARK(BM_BattleRenderFrame)
    ->ArgName("pan")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
