#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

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

  int width() const { return width_; }
  int height() const { return height_; }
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
  /// The window was resized: refresh the size from SDL.
  void RefreshSize();
  /// Window pixels to renderer pixels (differs from 1 on high-DPI screens).
  float pointerScaleX() const;
  float pointerScaleY() const;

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
  bool headless_ = false;
  bool software_ = false;
};

}  // namespace engine
