/*
 * Loads scenes by running their registered builder steps. A request copies the steps into a queue
 * entry with a fresh scene id, and Pump, hooked into the runtime's end of frame, works on the
 * newest entry: an immediate load runs all its steps in one call, an async one a single step per
 * call. Finish then activates the scene and tells the operation and the listeners. Everything is
 * kept in the one State behind S().
 */
#include "engine/core/SceneManager.hpp"

#include <map>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"

namespace engine {

namespace {

struct Pending {
  std::string name;
  std::vector<SceneManager::Step> steps;
  size_t next = 0;
  int scene = 0;
  std::shared_ptr<AsyncOperation> op;  // null for an immediate load
};

struct State {
  std::map<std::string, std::vector<SceneManager::Step>> registry;
  std::string active;
  std::vector<Pending> queue;
  bool hooked = false;
  std::vector<std::pair<int, SceneManager::LoadedListener>> loaded;
  int nextListener = 1;
};

State& S() {
  static State s;
  return s;
}

void Hook() {
  // The flag outlives Reset and the hook outlives Runtime::Clear, so the two stay in step and Pump
  // is hooked once.
  if (S().hooked) return;
  S().hooked = true;
  Runtime::Get().endOfFrameHooks.push_back([] { SceneManager::Pump(); });
}

void RunStep(Pending& p) {
  auto& rt = Runtime::Get();
  // buildScene() gives p.scene while the step runs and falls back to the active scene once this is
  // 0 again. A step that throws a std::exception is logged and counted as done, so the load goes
  // on.
  rt.SetBuildScene(p.scene);
  try {
    p.steps[p.next]();
  } catch (const std::exception& e) {
    Debug::LogError("scene '" + p.name + "' step " + std::to_string(p.next) +
                    " failed: " + e.what());
  }
  rt.SetBuildScene(0);
  ++p.next;
}

void Finish(Pending& p) {
  Runtime::Get().ActivateScene(p.scene);
  S().active = p.name;
  if (p.op) {
    p.op->progress = 1;
    p.op->isDone = true;
    if (p.op->completed) p.op->completed();
  }
  // A copy: a listener may add or remove listeners.
  auto listeners = S().loaded;
  for (auto& [id, call] : listeners) call(p.name);
}

}  // namespace

void SceneManager::Register(const std::string& name, Step build) {
  Register(name, std::vector<Step>{std::move(build)});
}

void SceneManager::Register(const std::string& name, std::vector<Step> steps) {
  S().registry[name] = std::move(steps);
}

bool SceneManager::Exists(const std::string& name) {
  return S().registry.count(name) > 0;
}

std::vector<std::string> SceneManager::Names() {
  std::vector<std::string> names;
  for (const auto& [name, steps] : S().registry) names.push_back(name);
  return names;
}

bool SceneManager::LoadScene(const std::string& name) {
  auto it = S().registry.find(name);
  if (it == S().registry.end()) {
    Debug::LogError("scene '" + name + "' is not registered");
    return false;
  }
  Hook();
  // The id is new even when the active scene is loaded again, so ActivateScene can tell the old
  // objects from the new.
  Pending p{name, it->second, 0, Runtime::Get().NewScene(), nullptr};
  S().queue.push_back(std::move(p));
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto it = S().registry.find(name);
  if (it == S().registry.end()) {
    Debug::LogError("scene '" + name + "' is not registered");
    return nullptr;
  }
  Hook();
  auto op = std::make_shared<AsyncOperation>();
  Pending p{name, it->second, 0, Runtime::Get().NewScene(), op};
  S().queue.push_back(std::move(p));
  return op;
}

const std::string& SceneManager::ActiveSceneName() {
  return S().active;
}

void SceneManager::Pump() {
  auto& q = S().queue;
  if (q.empty()) return;
  // Only the newest request counts; older pending loads are dropped.
  if (q.size() > 1) q.erase(q.begin(), q.end() - 1);
  Pending& p = q.front();
  if (!p.op) {
    while (p.next < p.steps.size()) RunStep(p);
    Pending done = std::move(p);
    // Emptied before Finish, whose listeners may ask for the next load; clearing afterwards would
    // lose it.
    q.clear();
    Finish(done);
    return;
  }
  if (p.next < p.steps.size()) {
    RunStep(p);
    // Four steps give 0.225, 0.45, 0.675 and 0.9. Activation waits for a later call, even when the
    // last step has just run.
    p.op->progress = 0.9f * static_cast<float>(p.next) / static_cast<float>(p.steps.size());
    return;
  }
  if (!p.op->allowSceneActivation) return;
  Pending done = std::move(p);
  q.clear();
  Finish(done);
}

int SceneManager::AddSceneLoaded(LoadedListener listener) {
  int id = S().nextListener++;
  S().loaded.emplace_back(id, std::move(listener));
  return id;
}

void SceneManager::RemoveSceneLoaded(int id) {
  std::erase_if(S().loaded, [id](const auto& l) { return l.first == id; });
}

// Keeps the registry, the listeners and the hook.
void SceneManager::Reset() {
  S().queue.clear();
  S().active.clear();
}

}  // namespace engine
