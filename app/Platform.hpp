#pragma once
#include <filesystem>
#include <string>

#include "engine/core/Application.hpp"

union SDL_Event;

namespace engine {
class Display;
}

namespace app {

/// The desktop around the game: quit, window mode keys, the 9:16 picture, F12
/// screenshots, and the pause while the window is in the background. Added as
/// the last subsystem, since it presents the frame every renderer drew.
class Platform final : public engine::Subsystem {
 public:
  static constexpr const char* kFullscreenKey = "desktop.fullscreen";
  /// The desktop entry's id, also the window class.
  static constexpr const char* kAppId = "net.stairshot.Stairshot";
  /// Music level while the window is in the background.
  static constexpr float kBackgroundMusicGain = 0.15f;

  /// Desktop settings SDL reads when video starts (window class, focus behaviour); call
  /// before SDL_Init.
  static void PrepareDesktop();

  Platform(engine::Display& display, const engine::AppOptions& options);
  ~Platform() override;

  /// Applies the start-up window mode (flag, else the mode the player left), the window
  /// icon and the picture aspect. Reads the preference store when it is open.
  void Start();
  /// Window, quit and key events, straight from the event queue.
  void OnEvent(const SDL_Event& e);
  void EndFrame() override;
  void Render() override;

  /// Whether the game is held because the window lost focus or was minimised.
  bool backgrounded() const { return backgrounded_; }
  /// Saves the next frame as a numbered PNG in the pictures folder.
  void RequestScreenshot() { shotRequested_ = true; }

  /// Where numbered screenshots go; set from the desktop's pictures folder.
  std::filesystem::path picturesDir;
  // The --screenshot file: whether it was written, and how it went.
  bool shotTaken = false;
  bool shotOk = true;

 private:
  void ApplyWindowMode();
  void ToggleFullscreen();
  void SetBackground(bool focused, bool minimised);
  void SaveNumberedScreenshot();

  engine::Display& display_;
  const engine::AppOptions& options_;
  bool focused_ = true;
  bool minimised_ = false;
  bool backgrounded_ = false;
  float resumeScale_ = 1;
  bool shotRequested_ = false;
};

}  // namespace app
