/*
 * Owns the SDL window or off-screen surface, its renderer, and the picture rectangle the game
 * draws into. Open creates them and calls RefreshSize, which reads the output size, fits the
 * picture and sets the viewport; aspect changes and fullscreen switches go through RefreshSize
 * again. Present paints the bars around the picture and shows the frame. Close runs the registered
 * release hooks while the renderer still exists, then destroys it before the window or surface it
 * draws to.
 */
#include "engine/render/Display.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>

#include "engine/core/Log.hpp"

namespace engine {

PictureRect FitPicture(int outW, int outH, int aspectW, int aspectH) {
  if (outW <= 0 || outH <= 0) return {0, 0, std::max(outW, 0), std::max(outH, 0)};
  if (aspectW <= 0 || aspectH <= 0) return {0, 0, outW, outH};
  // Integer cross-multiplication: no rounding drift, so an exact fit has no bars at all.
  int w = outW, h = outH;
  // An output wider than the aspect keeps its height and gets side bars, otherwise it keeps its
  // width. For 1000 x 500 at 4:3, 3000 > 2000, so w = 500 * 4 / 3 = 666 and x = 167. The 64-bit
  // products cannot overflow, and the minimum of 1 keeps an extreme aspect from giving an empty
  // picture.
  if (static_cast<int64_t>(outW) * aspectH > static_cast<int64_t>(outH) * aspectW)
    w = std::max(1, static_cast<int>(static_cast<int64_t>(outH) * aspectW / aspectH));
  else
    h = std::max(1, static_cast<int>(static_cast<int64_t>(outW) * aspectH / aspectW));
  return {(outW - w) / 2, (outH - h) / 2, w, h};
}

bool Display::Open(const std::string& title, int width, int height, bool headless) {
  // Reopening first releases the earlier renderer and window, including the textures that caches
  // made with them.
  Close();
  // The requested size only holds until RefreshSize below replaces it with the picture's size.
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
  // The renderer itself is asked, because a windowed run may also have fallen back to software
  // above.
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  RefreshSize();
  current_ = this;
  return true;
}

void Display::RefreshSize() {
  // SetPictureAspect may run before Open; the aspect is then kept and applied when Open gets here.
  if (!renderer_) return;
  // The drawable size, which is larger than the window's on high-DPI screens.
  SDL_GetRendererOutputSize(renderer_, &outputWidth_, &outputHeight_);
  picture_ = FitPicture(outputWidth_, outputHeight_, aspectW_, aspectH_);
  width_ = picture_.width;
  height_ = picture_.height;
  bool full = picture_.width == outputWidth_ && picture_.height == outputHeight_;
  SDL_Rect r{picture_.x, picture_.y, picture_.width, picture_.height};
  // A null viewport covers the whole output. Otherwise drawing is offset and clipped to the
  // picture, so the game's coordinates start at the picture's corner.
  SDL_RenderSetViewport(renderer_, full ? nullptr : &r);
}

void Display::SetPictureAspect(int w, int h) {
  aspectW_ = std::max(0, w);
  aspectH_ = std::max(0, h);
  RefreshSize();
}

std::vector<std::function<void()>>& Display::closingHooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}

// Hooks are not removed after running: each Close with a live renderer calls them all again, so
// `release` must cope with repeated calls, and whatever it captures must outlive the last Display.
void Display::OnRendererClosing(std::function<void()> release) {
  closingHooks().push_back(std::move(release));
}

Vector2 WindowPointToPicture(Vector2 p, int windowW, int windowH, int outW, int outH,
                             const PictureRect& picture) {
  // Scales to output pixels first, since the picture's corner is given in those. With an 800-wide
  // window, a 1600-wide output and the picture at x = 100, a point at 200 becomes 200 * 2 - 100 =
  // 300. Points on the left or top bar come out negative.
  float sx = windowW > 0 ? static_cast<float>(outW) / static_cast<float>(windowW) : 1.f;
  float sy = windowH > 0 ? static_cast<float>(outH) / static_cast<float>(windowH) : 1.f;
  return {p.x * sx - static_cast<float>(picture.x), p.y * sy - static_cast<float>(picture.y)};
}

Vector2 Display::WindowToPicture(float x, float y) const {
  // Without a window, window and output pixels are the same.
  int w = outputWidth_, h = outputHeight_;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  return WindowPointToPicture({x, y}, w, h, outputWidth_, outputHeight_, picture_);
}

Vector2 Display::TouchToPicture(float nx, float ny) const {
  return {nx * static_cast<float>(outputWidth_) - static_cast<float>(picture_.x),
          ny * static_cast<float>(outputHeight_) - static_cast<float>(picture_.y)};
}

void Display::Close() {
  if (renderer_) {
    // Destroying the renderer also frees its textures, so a cache that released its own afterwards
    // would use dangling pointers.
    for (auto& release : closingHooks()) release();
    SDL_DestroyRenderer(renderer_);
  }
  if (window_) SDL_DestroyWindow(window_);
  if (surface_) SDL_FreeSurface(surface_);
  renderer_ = nullptr;
  window_ = nullptr;
  surface_ = nullptr;
  software_ = false;
  // Another Display may have been opened since and become the current one; it must stay so.
  if (current_ == this) current_ = nullptr;
}

Display::~Display() {
  Close();
}

static Uint8 ColorByte(float f) {
  // Adding a half rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128. The clamp comes first,
  // as converting an out-of-range float is undefined.
  return static_cast<Uint8>(std::clamp(f, 0.f, 1.f) * 255.f + 0.5f);
}

void Display::Clear(Color c) {
  SDL_SetRenderDrawColor(renderer_, ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a));
  SDL_RenderClear(renderer_);
}

void Display::Present() {
  if (!renderer_) return;
  // Clearing ignores the viewport, so the bars hold whatever the game cleared to.
  if (picture_.width != outputWidth_ || picture_.height != outputHeight_) {
    // The bars lie outside the picture's viewport and are given in output pixels, so the viewport
    // is lifted while they are painted and set again for the next frame.
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    const PictureRect& p = picture_;
    // Top, bottom, left and right. The picture normally fills one axis, which leaves two of them
    // with no area: 666 x 500 in 1000 x 500 gives side bars of 167 at x = 0 and x = 833.
    SDL_Rect bars[4] = {{0, 0, outputWidth_, p.y},
                        {0, p.y + p.height, outputWidth_, outputHeight_ - p.y - p.height},
                        {0, p.y, p.x, p.height},
                        {p.x + p.width, p.y, outputWidth_ - p.x - p.width, p.height}};
    SDL_RenderFillRects(renderer_, bars, 4);
    SDL_Rect r{p.x, p.y, p.width, p.height};
    SDL_RenderSetViewport(renderer_, &r);
  }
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
  // SDL_image reports through SDL's own error text, so one message serves both a failed read and a
  // failed write. It is built before the surface is freed.
  if (!ok) Debug::LogError("cannot save screenshot '" + path + "': " + SDL_GetError());
  SDL_FreeSurface(shot);
  return ok;
}

void Display::ToggleFullscreen() {
  SetFullscreen(!fullscreen());
}

bool Display::fullscreen() const {
  // The desktop flag includes the bit of plain fullscreen, so either mode counts.
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Display::SetFullscreen(bool on) {
  if (!window_ || on == fullscreen()) return;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    Debug::LogWarning(std::string("cannot change the window mode: ") + SDL_GetError());
  // The mode change alters the output size, so the picture and viewport must be fitted again.
  RefreshSize();
}

}  // namespace engine
