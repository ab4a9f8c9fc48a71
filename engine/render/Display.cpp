#include "engine/render/Display.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/core/Log.hpp"

namespace engine {

bool Display::Open(const std::string& title, int width, int height, bool headless) {
  Close();
  width_ = width;
  height_ = height;
  headless_ = headless;
  if (headless) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
      Debug::LogError(std::string("cannot create off-screen surface: ") + SDL_GetError());
      return false;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
  } else {
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      Debug::LogError(std::string("cannot open window: ") + SDL_GetError());
      return false;
    }
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    Debug::LogError(std::string("cannot create renderer: ") + SDL_GetError());
    return false;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  RefreshSize();
  current_ = this;
  return true;
}

void Display::RefreshSize() {
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &width_, &height_);
}

std::vector<std::function<void()>>& Display::closingHooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}

void Display::OnRendererClosing(std::function<void()> release) {
  closingHooks().push_back(std::move(release));
}

float Display::pointerScaleX() const {
  if (!window_) return 1;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return w > 0 ? static_cast<float>(width_) / static_cast<float>(w) : 1.f;
}

float Display::pointerScaleY() const {
  if (!window_) return 1;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return h > 0 ? static_cast<float>(height_) / static_cast<float>(h) : 1.f;
}

void Display::Close() {
  if (renderer_) {
    for (auto& release : closingHooks()) release();
    SDL_DestroyRenderer(renderer_);
  }
  if (window_) SDL_DestroyWindow(window_);
  if (surface_) SDL_FreeSurface(surface_);
  renderer_ = nullptr;
  window_ = nullptr;
  surface_ = nullptr;
  software_ = false;
  if (current_ == this) current_ = nullptr;
}

Display::~Display() {
  Close();
}

static Uint8 Byte(float f) {
  return static_cast<Uint8>(std::clamp(f, 0.f, 1.f) * 255.f + 0.5f);
}

void Display::Clear(Color c) {
  SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
  SDL_RenderClear(renderer_);
}

void Display::Present() {
  if (window_) SDL_RenderPresent(renderer_);
}

bool Display::SaveScreenshot(const std::string& path) {
  if (!renderer_) return false;
  SDL_Surface* shot =
      SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) return false;
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                 shot->pitch) == 0;
  if (ok) ok = IMG_SavePNG(shot, path.c_str()) == 0;
  if (!ok) Debug::LogError("cannot save screenshot '" + path + "': " + SDL_GetError());
  SDL_FreeSurface(shot);
  return ok;
}

void Display::ToggleFullscreen() {
  if (!window_) return;
  bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  RefreshSize();
}

}  // namespace engine
