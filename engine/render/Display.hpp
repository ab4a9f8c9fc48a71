#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

/// A picture's place inside the output, in output pixels.
struct PictureRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PictureRect&) const = default;
};

/// The largest picture of aspect `aspectW`:`aspectH` that fits `outW` x `outH`, centred;
/// the whole output when the aspect is unset (0).
PictureRect FitPicture(int outW, int outH, int aspectW, int aspectH);

/// A point in window coordinates (as mouse events give them) in picture pixels, for a
/// window of `windowW` x `windowH` whose drawable is `outW` x `outH` (larger on high-DPI).
Vector2 WindowPointToPicture(Vector2 p, int windowW, int windowH, int outW, int outH,
                             const PictureRect& picture);

/// The window (or, headless, an off-screen surface) and its SDL renderer. Both paths
/// draw through the same SDL_Renderer calls, so headless screenshots match the window.
class Display {
 public:
  static Display* current() { return current_; }

  /// Opens a window, or an off-screen software target when headless. Reports failure
  /// through the log and returns false.
  bool Open(const std::string& title, int width, int height, bool headless);
  void Close();
  ~Display();

  /// The picture's size in output pixels: what the game draws into.
  int width() const { return width_; }
  int height() const { return height_; }
  /// Keeps the picture at `w`:`h` inside the output, centred between black bars, at any
  /// window size (0, 0: the picture fills the output).
  void SetPictureAspect(int w, int h);
  const PictureRect& picture() const { return picture_; }
  /// A window position (window coordinates, as mouse events give them) or a touch position
  /// (0..1 of the window) in picture pixels.
  Vector2 WindowToPicture(float x, float y) const;
  Vector2 TouchToPicture(float nx, float ny) const;
  bool headless() const { return headless_; }
  /// Whether pixels are drawn by the CPU (headless, or no accelerated renderer).
  bool software() const { return software_; }
  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Window* window() const { return window_; }
  /// The off-screen surface drawn into when headless (null with a window).
  SDL_Surface* cpuSurface() const { return surface_; }

  void Clear(Color c);
  void Present();
  /// Writes what is on screen now as PNG. Returns false (and logs) on failure.
  bool SaveScreenshot(const std::string& path);
  void ToggleFullscreen();
  void SetFullscreen(bool on);
  bool fullscreen() const;
  /// The window was resized: refresh the size from SDL.
  void RefreshSize();

  /// Runs `release` just before any renderer is destroyed, so caches can free the
  /// textures they made with it. Register once per cache.
  static void OnRendererClosing(std::function<void()> release);

 private:
  static inline Display* current_ = nullptr;
  static std::vector<std::function<void()>>& closingHooks();
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int outputWidth_ = 0;
  int outputHeight_ = 0;
  int aspectW_ = 0;
  int aspectH_ = 0;
  PictureRect picture_;
  bool headless_ = false;
  bool software_ = false;
};

}  // namespace engine
