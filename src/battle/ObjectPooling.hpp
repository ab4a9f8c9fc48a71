#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.hpp"
#include "foundation/SingletonMono.hpp"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class Arrow;

/// Pools of the battle's hot objects. Arrows come back through resetArrow; any other
/// template through Despawn. A battle makes new objects only when a pool is empty.
class ObjectPooling : public SingletonMono<ObjectPooling> {
 public:
  static constexpr const char* kTypeName = "ObjectPooling";
  std::string arrowTemplate = "Battle/Arrow";

  Arrow* getArrow(int bowId);
  void resetArrow(Arrow* arrow);
  /// An idle copy of the template at `path` (made when none is idle), switched on.
  engine::GameObject* Spawn(const std::string& path, engine::Transform* parent = nullptr);
  void Despawn(engine::GameObject* go);
  size_t idleCount(const std::string& path) const;
  size_t createdCount() const { return created_; }

 private:
  std::vector<engine::Ref<Arrow>> idleArrows_;
  std::unordered_map<std::string, std::vector<engine::Ref<engine::GameObject>>> idle_;
  std::unordered_map<const engine::GameObject*, std::string> origin_;
  size_t created_ = 0;
};
