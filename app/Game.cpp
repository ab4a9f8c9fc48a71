#include "Game.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <optional>

#include "BattleAudio.hpp"
#include "BattleScreensLayout.hpp"
#include "BattleSetup.hpp"
#include "FadeTransition.hpp"
#include "BootScene.hpp"
#include "GalleryScene.hpp"
#include "HouseAdCardView.hpp"
#include "LoadingScenes.hpp"
#include "MainMenuBuilder.hpp"
#include "Managers.hpp"
#include "Platform.hpp"
#include "PopupViews.hpp"
#include "RewardScreens.hpp"
#include "ServicesSetup.hpp"
#include "StartupClock.hpp"
#include "UITemplates.hpp"
#include "UpgradeScreens.hpp"
#include "engine/anim/TweenSystem.hpp"
#include "engine/audio/Audio.hpp"
#include "BattlePreviewScene.hpp"
#include "BattleTemplates.hpp"
#include "GamePlayScene.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/render/Display.hpp"
#include "foundation/Clock.hpp"
#include "foundation/RandNumber.hpp"
#include "engine/store/DataDir.hpp"
#include "engine/store/FrameCommit.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/UISystem.hpp"

namespace app {

namespace {

// Problems are logged and the game goes on with an in-memory store.
void OpenPreferences(const std::string& dataDirFlag) {
  engine::DataDir dir = engine::ResolveDataDir(dataDirFlag);
  if (!dir.ok) {
    engine::Debug::LogError(dir.error + "; progress is kept in memory only");
    engine::PlayerPrefs::OpenInMemory();
    return;
  }
  engine::PlayerPrefs::Open(dir.path);
}

}  // namespace

void RegisterScenes() {
  RegisterBootScene();
  RegisterGalleryScene();
  RegisterManagerTemplates();
  RegisterUITemplates();
  RegisterPopupViews();
  RegisterUpgradeScreens();
  RegisterBattleScreenViews();
  RegisterLoadingScenes();
  RegisterFadeTransition();
  RegisterBattleTemplates();
  RegisterGamePlayScene();
  RegisterBattlePreviewScenes();
  RegisterHouseAdScenes();
  RegisterRewardScreens();
}

int RunGame(const engine::AppOptions& options) {
  StartupClock& clock = StartupClock::Get();
  clock.enabled = options.timings;
  clock.Mark("game starts");
  if (options.headless) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  Platform::PrepareDesktop();
  Uint32 flags = SDL_INIT_EVENTS | SDL_INIT_TIMER;
  if (!options.headless) flags |= SDL_INIT_VIDEO;
  if (SDL_Init(flags) != 0) {
    std::fprintf(stderr, "stairshot: cannot start SDL: %s\n", SDL_GetError());
    return 1;
  }
  if (TTF_Init() != 0)
    engine::Debug::LogError(std::string("cannot start SDL_ttf: ") + TTF_GetError());
  IMG_Init(IMG_INIT_PNG);
  engine::Audio::Init(options.headless);  // falls back to silent play without a device

  int code = 0;
  {
    engine::Display display;
    if (!display.Open("Stairshot", options.width, options.height, options.headless)) {
      engine::Audio::Quit();
      SDL_Quit();
      return 1;
    }
    engine::Application application(options);
    clock.Mark("window open");
    engine::Time::Reset();
    if (options.seed) {
      engine::Random::Seed(*options.seed);
      RandNumber::Seed(*options.seed);
    }
    if (options.now) Clock::StartAt(static_cast<std::time_t>(*options.now));
    Platform platform(display, application.options());
    engine::InputSystem input;
    input.pollEvents = true;
    input.onEvent = [&platform](const SDL_Event& e) { platform.OnEvent(e); };
    engine::RenderSystem render;
    engine::UISystem ui(render);
    application.AddSubsystem(&input);
    engine::PhysicsSystem physics;
    engine::TweenSystem tweens;
    application.AddSubsystem(&physics);
    application.AddSubsystem(&tweens);
    // A headless bot run shows nobody anything: it draws only when a picture is asked for.
    if (!(options.headless && options.autoplay && options.screenshot.empty()))
      application.AddSubsystem(&render);

    RegisterScenes();
    GamePlayOpening() = GameOpening::Menu;
    std::string first = StartsWithLoader(options) ? "LoadingMenu" : options.scene;
    if (first == "battle") {
      first = "GamePlay";  // the game scene itself, past the loader, in a battle
      GamePlayOpening() = GameOpening::Battle;
    }
    std::optional<engine::FrameCommit> frameCommit;
    auto batchSaves = [&] {
      // From here on a frame's saves are written together at its end.
      frameCommit.emplace();
      application.AddSubsystem(&*frameCommit);
    };
    Startup startup{options, [&] { OpenPreferences(options.dataDir); }, batchSaves, {}};
    std::string dataError;
    if (StartsWithLoader(options)) {
      // The loader reads the tables, opens the saves and makes the managers over its
      // first frames, so the player sees it at once.
      SetStartup(&startup);
    } else {
      // A broken table stops the start before the saves are touched: the player sees which
      // file, line and column; a headless run has no one to show it to and stops at once.
      dataError = LoadGameData();
      if (!dataError.empty()) {
        std::fprintf(stderr, "stairshot: game data: %s\n", dataError.c_str());
        RegisterDataErrorScene(dataError);
        first = "data-error";
      } else {
        OpenPreferences(options.dataDir);
        LoadProfile();
        StartSoundAndLanguage(options);
        ConfigureBattle(options);
        batchSaves();
      }
    }
    std::unique_ptr<ServicesScope> services = StartServices(options);
    platform.Start();
    clock.Mark("services started");
    if (!dataError.empty() && options.headless) {
      code = 3;
    } else
    if (!engine::SceneManager::Exists(first)) {
      std::fprintf(stderr, "stairshot: no scene named '%s'\n", first.c_str());
      code = 2;
    } else {
      engine::SceneManager::LoadScene(first);
      engine::SceneManager::Pump();
      // Presenting comes last, after every renderer drew this frame.
      application.AddSubsystem(&platform);
      application.AddSubsystem(&clock);
      code = application.Run();
      if ((!dataError.empty() || !startup.dataError.empty()) && code == 0) code = 3;
      if (!options.screenshot.empty() && !platform.shotTaken)
        platform.shotOk = display.SaveScreenshot(options.screenshot);
      if (!platform.shotOk) code = 1;
    }
    application.RemoveSubsystem(&clock);
    engine::Runtime::Get().Clear();
    if (frameCommit) application.RemoveSubsystem(&*frameCommit);
    frameCommit.reset();
    engine::PlayerPrefs::Close();
  }
  engine::Font::CloseAll();
  engine::Audio::Quit();
  IMG_Quit();
  TTF_Quit();
  SDL_Quit();
  return code;
}

}  // namespace app
