#pragma once
#include <string>

#include "engine/core/Application.hpp"

namespace app {

/// Times the start: milliseconds since the process started for each mark, the loader's
/// steps, and each frame until the game scene has drawn its first frame. With --timings
/// it prints one line per figure on stdout.
class StartupClock final : public engine::Subsystem {
 public:
  static StartupClock& Get();
  /// Milliseconds since the process started (from the kernel's start time).
  static double SinceProcessStart();
  /// Records a named moment of the start.
  void Mark(const std::string& what);
  /// Records a piece of start-up work and what it cost.
  void Step(const std::string& what, double ms);
  bool enabled = false;

  void BeginFrame() override;
  void Render() override;  // added after presenting: the frame is on screen
  void EndFrame() override;

  /// The figures so far (for tests): first frame on screen, and the work to the game scene.
  double firstFrameMs() const { return firstFrame_; }
  double workMs() const { return work_; }
  bool gameSceneReached() const { return reported_; }

 private:
  void Report();
  double frameStart_ = 0;
  double firstFrame_ = -1;
  double loaderFrames_ = 0;
  double loadingFrames_ = 0;
  double loadingMax_ = 0;
  int loadingCount_ = 0;
  double work_ = 0;
  double firstGameFrame_ = 0;
  int frames_ = 0;
  bool reported_ = false;
  bool drawn_ = false;
};

}  // namespace app
