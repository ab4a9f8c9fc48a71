#include "Platform.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <system_error>

#include "ScreenshotFolder.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/core/AssetRoot.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Display.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "foundation/UtilityGame.hpp"
#include "services/Localize.hpp"
#include "ui/PopupManager.hpp"

namespace app {

namespace {

// The picture the game is laid out for; wider or taller windows get bars.
constexpr int kAspectW = 9;
constexpr int kAspectH = 16;

// Tells the player how an F12 shot went: a toast naming `shown`, and the log with the
// details.
void ShowScreenshotNotice(bool ok, const std::string& shown, const std::string& detail) {
  if (ok)
    engine::Debug::Log("screenshot saved: " + detail);
  else
    engine::Debug::LogError("screenshot not saved: " + detail);
  if (PopupManager::IsQuitting()) return;
  const char* key = ok ? "screenshot_saved" : "screenshot_not_saved";
  if (PopupManager* popups = PopupManager::Instance())
    popups->OpenToast(UtilityGame::Format(Localize::GetLocalizedStringOrKey(key), {shown}));
}

}  // namespace

void Platform::PrepareDesktop() {
  // The window class names the desktop entry, so docks and task bars show the game's
  // icon and name (X11 and Wayland). A value the player set stays.
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", kAppId, 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", kAppId, 0);
  // Fullscreen here is a borderless desktop-sized window: switching away should leave it
  // where it is, not minimise it.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
}

Platform::Platform(engine::Display& display, const engine::AppOptions& options)
    : picturesDir(PicturesDir()), display_(display), options_(options) {}

Platform::~Platform() {
  // The mixer outlives the game; leave it as the next run expects it.
  engine::AudioMixer::Main().SetDuck("Music", 1);
}

void Platform::Start() {
  if (display_.headless()) return;  // no window: the picture is the asked size
  display_.SetPictureAspect(kAspectW, kAspectH);
  // The same picture as the desktop entry's icon, for a game run from its build folder.
  const std::string icon = (engine::AssetRoot() / "sprites" / "stairshot.svg").string();
  if (SDL_RWops* in = SDL_RWFromFile(icon.c_str(), "rb")) {
    if (SDL_Surface* s = IMG_LoadSizedSVG_RW(in, 128, 128)) {
      SDL_SetWindowIcon(display_.window(), s);
      SDL_FreeSurface(s);
    }
    SDL_RWclose(in);
  }
  ApplyWindowMode();
}

void Platform::ApplyWindowMode() {
  bool remembered =
      engine::PlayerPrefs::IsOpen() && engine::PlayerPrefs::GetInt(kFullscreenKey, 0) != 0;
  bool full = options_.fullscreen.value_or(remembered);
  if (full) display_.SetFullscreen(true);
}

void Platform::OnEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      if (auto* a = engine::Application::current()) a->Quit(0);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          display_.RefreshSize();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          SetBackground(false, minimised_);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          // A window that has the focus is on screen, whatever else was missed.
          SetBackground(true, false);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          SetBackground(focused_, true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
          SetBackground(focused_, false);
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_F11 ||
          (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))
        ToggleFullscreen();
      else if (e.key.keysym.sym == SDLK_F12)
        RequestScreenshot();
      break;
    default:
      break;
  }
}

void Platform::ToggleFullscreen() {
  display_.ToggleFullscreen();
  if (engine::PlayerPrefs::IsOpen())
    engine::PlayerPrefs::SetInt(kFullscreenKey, display_.fullscreen() ? 1 : 0);
}

void Platform::SetBackground(bool focused, bool minimised) {
  focused_ = focused;
  minimised_ = minimised;
  bool back = !focused_ || minimised_;
  if (back == backgrounded_) return;
  backgrounded_ = back;
  auto& mixer = engine::AudioMixer::Main();
  if (back) {
    resumeScale_ = engine::Time::timeScale;
    engine::Time::timeScale = 0;
    // Events arrive before the frame's game time is spent: this frame spends none.
    engine::Time::time -= engine::Time::deltaTime;
    engine::Time::deltaTime = 0;
    mixer.SetDuck("Music", kBackgroundMusicGain);
  } else {
    engine::Time::timeScale = resumeScale_;
    mixer.SetDuck("Music", 1);
  }
}

void Platform::EndFrame() {
  if (!backgrounded_) return;
  // Something set the time scale while away (a slow motion ending on real time): that
  // is the scale to come back to, but the battle stays held until then.
  if (engine::Time::timeScale != 0) {
    resumeScale_ = engine::Time::timeScale;
    engine::Time::timeScale = 0;
  }
  // Nobody is watching: wait for the desktop instead of drawing 60 frames a second.
  if (!display_.headless()) SDL_WaitEventTimeout(nullptr, 100);
}

void Platform::SaveNumberedScreenshot() {
  std::error_code ec;
  std::filesystem::create_directories(picturesDir, ec);
  const std::string folder = picturesDir.string();
  if (ec) {
    ShowScreenshotNotice(false, folder, "cannot make the folder " + folder + ": " + ec.message());
    return;
  }
  std::filesystem::path file = NextScreenshotPath(picturesDir);
  if (display_.SaveScreenshot(file.string()))
    ShowScreenshotNotice(true, file.filename().string(), file.string());
  else
    ShowScreenshotNotice(false, folder, "cannot write " + file.string());
}

void Platform::Render() {
  // Shots are taken from the last frame before it is presented, since a presented back
  // buffer may hold anything.
  if (shotRequested_) {
    shotRequested_ = false;
    SaveNumberedScreenshot();
  }
  auto* a = engine::Application::current();
  const auto& o = options_;
  bool last = a && o.frames >= 0 && a->framesRun() + 1 >= o.frames;
  if (!o.screenshot.empty() && (last || (a && a->quitRequested()))) {
    shotTaken = true;
    shotOk = display_.SaveScreenshot(o.screenshot);
  }
  display_.Present();
}

}  // namespace app
