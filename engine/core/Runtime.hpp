#pragma once
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/GameObject.hpp"

namespace engine {

/// Owns every live object and runs the per-frame phases in a fixed order.
/// Application drives it; tests may drive it directly.
class Runtime {
 public:
  static Runtime& Get();

  static constexpr int kPersistentScene = -1;

  void StartPhase();
  void FixedUpdatePhase();
  void UpdatePhase();
  void RoutinePhase();
  void LateUpdatePhase();
  /// Frees what was destroyed this frame and runs scene loads that were asked for.
  void EndOfFrame();

  /// Destroys every object, persistent ones included (between tests, at exit).
  void Clear();

  size_t objectCount() const { return objects_.size(); }
  const std::vector<Component*>& components() const { return components_; }
  std::vector<GameObject*> RootObjects() const;

  // Scenes: an object belongs to the scene its root was created in.
  int activeScene() const { return activeScene_; }
  int NewScene();
  void SetBuildScene(int id) { buildScene_ = id; }
  int buildScene() const { return buildScene_ != 0 ? buildScene_ : activeScene_; }
  /// Makes `id` the active scene and frees every non-persistent object of other scenes.
  void ActivateScene(int id);
  bool IsSceneActive(int id) const;
  /// Called at the end of each frame; the scene manager hangs its loading work here.
  std::vector<std::function<void()>> endOfFrameHooks;

 private:
  friend class GameObject;
  friend class Component;
  friend void Destroy(Object*, float);
  friend void DestroyImmediate(Object*);
  Runtime();

  void Add(std::unique_ptr<GameObject> go);
  void AddComponent(Component* c);
  void QueueDestroy(Object* obj);
  void FreeObject(GameObject* go);
  void FreeComponent(Component* c);
  void Flush();
  void Compact();

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> startScratch_;
  std::vector<std::shared_ptr<Lifeline>> destroyQueue_;
  struct Delayed {
    std::shared_ptr<Lifeline> target;
    double at;
  };
  std::vector<Delayed> delayed_;
  bool dirty_ = false;
  int activeScene_ = 1;
  int buildScene_ = 0;
  int nextScene_ = 2;
};

}  // namespace engine
