#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "foundation/SingletonMono.hpp"

namespace engine {
class GameObject;
class Transform;
struct Template;
}  // namespace engine

/// One template's pool: the hidden objects ready for reuse and a container object that
/// holds them all out of the scene's top level.
struct SmartPoolEntry {
  const engine::Template* prefab = nullptr;
  int nextId = 0;
  std::vector<engine::Ref<engine::GameObject>> inactive;  // used as a stack
  std::vector<engine::Ref<engine::GameObject>> all;       // every object the pool made
  engine::Ref<engine::GameObject> container;

  /// Pops hidden objects until one still exists; makes a new one when none is left.
  engine::GameObject* Spawn(engine::Vector3 position, float rotation);
  void Despawn(engine::GameObject* go);
};

/// A general pool keyed by template: menus and the battle take objects from it and give
/// them back instead of creating and destroying them.
class SmartPool : public SingletonMono<SmartPool> {
 public:
  static constexpr const char* kTypeName = "SmartPool";
  static constexpr int DEFAULT_POOL_SIZE = 3;

  engine::GameObject* Spawn(const engine::Template* prefab, engine::Vector3 position,
                            float rotation);
  /// Spawns at the origin under `parent` (when given) at scale 1 and local position 0;
  /// `isLastTran` moves it last among its siblings.
  engine::GameObject* Spawn(const engine::Template* prefab, engine::Transform* parent,
                            bool isLastTran = false);
  engine::GameObject* Spawn(const std::string& path, engine::Transform* parent,
                            bool isLastTran = false);
  /// Hides the object; a pooled one goes back on its pool's stack.
  void Despawn(engine::GameObject* go);

  void Init(const engine::Template* prefab, int quantify);
  /// Makes `quantify` objects ahead of need and hides them.
  void Preload(const engine::Template* prefab, int quantify);
  void DestroyPool(const engine::Template* prefab);
  /// Hides every object of one pool / of every pool.
  void ReturnPool(const engine::Template* prefab);
  void ReturnPoolAll();
  /// Forgets the pools whose container went with an unloaded scene. Runs after every
  /// scene load while the pool lives.
  void OnSceneLoaded();

  const SmartPoolEntry* Find(const engine::Template* prefab) const;
  size_t PoolCount() const { return pools.size(); }

  void Awake() override;
  void OnDestroy() override;

  std::unordered_map<const engine::Template*, std::unique_ptr<SmartPoolEntry>> pools;

 private:
  int sceneListener_ = 0;
};
