#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Progress of a background scene load.
struct AsyncOperation {
  float progress = 0;  // 0..0.9 while building, 1 when active
  bool isDone = false;
  /// While false the load stops at 0.9 and waits.
  bool allowSceneActivation = true;
  std::function<void()> completed;
};

/// Scenes are builder functions registered by name. A scene may be built in
/// several steps so a background load can run one step per frame.
class SceneManager {
 public:
  using Step = std::function<void()>;
  static void Register(const std::string& name, Step build);
  static void Register(const std::string& name, std::vector<Step> steps);
  static bool Exists(const std::string& name);
  /// Every registered name, sorted.
  static std::vector<std::string> Names();
  /// Replaces the current scene at the end of this frame (or at once between frames).
  static bool LoadScene(const std::string& name);
  /// Builds the scene a step per frame next to the current one, then swaps.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  static const std::string& ActiveSceneName();
  /// Runs loads that are due; the runtime calls this at the end of every frame.
  static void Pump();
  /// Told after every scene load, once the new scene is active, in the order added.
  using LoadedListener = std::function<void(const std::string& name)>;
  static int AddSceneLoaded(LoadedListener listener);
  static void RemoveSceneLoaded(int id);
  static void Reset();
};

}  // namespace engine
