// One frame of the gallery scene at phone resolution on the software renderer.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include "app/GalleryScene.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/UISystem.hpp"

namespace {

// Builds the gallery scene on a dummy video driver and times whole application frames, with input,
// drawing and UI systems attached. The argument hides one half of the scene, and thirty untimed
// frames run before the measurement. The display, application and systems live in an inner block,
// so they are destroyed before the fonts and SDL shut down.
void BM_GalleryFrame(benchmark::State& state) {
  // Set before SDL starts; the final 1 overrides a driver already chosen in the environment.
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  SDL_Init(0);
  TTF_Init();
  engine::Debug::minLevel = engine::LogLevel::Error;
  {
    engine::Display display;
    if (!display.Open("bench", 1080, 1920, true)) {
      state.SkipWithError("no display");
      return;
    }
    engine::AppOptions options;
    options.headless = true;
    engine::Application app(options);
    engine::Time::Reset();
    engine::InputSystem input;
    engine::RenderSystem render;
    engine::UISystem ui(render);
    app.AddSubsystem(&input);
    app.AddSubsystem(&render);
    // Swallows log messages while the scene is built; the previous sink is kept and put back right
    // after.
    auto quiet = engine::Debug::SetSink([](engine::LogLevel, const std::string&) {});
    app::BuildGalleryScene();
    engine::Debug::SetSink(quiet);
    // 0: everything; 1: world only; 2: UI only (to see where the time goes).
    if (state.range(0) == 1) engine::GameObject::Find("Canvas")->SetActive(false);
    if (state.range(0) == 2) engine::GameObject::Find("World")->SetActive(false);
    // Warm the sprite and text caches: steady frames are what we measure.
    for (int i = 0; i < 30; ++i) app.Frame(1.0 / 60);
    for (auto _ : state) app.Frame(1.0 / 60);
    // Read after the loop, so it describes the last timed frame alone.
    state.counters["renderers"] = render.drawnLastFrame();
    engine::Runtime::Get().Clear();
  }
  // Fonts must be closed while SDL_ttf is still running.
  engine::Font::CloseAll();
  TTF_Quit();
  SDL_Quit();
}

// Three parts with five repetitions each make fifteen measured runs, of which only the aggregates
// are printed.
BENCHMARK(BM_GalleryFrame)
    ->ArgName("part")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->MinTime(0.5);

}  // namespace

BENCHMARK_MAIN();
