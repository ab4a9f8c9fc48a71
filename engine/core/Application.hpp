#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// A part of the engine that hooks into fixed points of every frame (physics, input,
/// rendering). Not owned by the Application.
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  virtual void BeginFrame() {}          // before anything else: input
  virtual void FixedStep(float /*dt*/) {}  // after the components' FixedUpdate
  virtual void AfterUpdate() {}         // after LateUpdate: animation, tweens
  virtual void Render() {}
  virtual void EndFrame() {}            // after objects were freed
};

struct AppOptions {
  bool headless = false;
  int64_t frames = -1;  // stop after this many frames; -1 runs until quit
  std::string screenshot;
  int width = 540;
  int height = 960;
  std::string dataDir;
  std::optional<uint64_t> seed;
  std::string scene;
  bool autoplay = false;
  int stages = -1;
  bool testMode = false;
  bool timings = false;  // print each start-up step's milliseconds
  std::string language;  // "en" or "vi": chosen for the run as in the settings; empty keeps it
  bool mute = false;  // both sound levels silent for the run, nothing stored
  std::optional<bool> fullscreen;  // unset: the mode the player left the game in
  std::optional<int64_t> now;  // --now: the calendar clock starts at this time (seconds)
};

/// The main loop. With a real clock it paces frames to targetFrameRate; headless it runs
/// fixed 1/60 s frames as fast as the machine allows.
class Application {
 public:
  explicit Application(AppOptions options);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  static Application* current() { return current_; }
  const AppOptions& options() const { return options_; }

  void AddSubsystem(Subsystem* s);
  void RemoveSubsystem(Subsystem* s);
  /// Runs one frame that lasted `realSeconds` of real time.
  void Frame(double realSeconds);
  /// Runs frames until Quit or the frame limit; returns the exit code.
  int Run();
  void Quit(int code = 0);
  bool quitRequested() const { return quit_; }
  int64_t framesRun() const { return framesRun_; }

  static inline int targetFrameRate = 60;
  static inline const char* version = STAIRSHOT_VERSION;

 private:
  static inline Application* current_ = nullptr;
  AppOptions options_;
  std::vector<Subsystem*> subsystems_;
  double accumulator_ = 0;
  bool quit_ = false;
  int exitCode_ = 0;
  int64_t framesRun_ = 0;
};

}  // namespace engine
