#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.hpp"
#include "foundation/SingletonMono.hpp"

namespace engine {
class GameObject;
class Sprite;
class Transform;
}  // namespace engine
class Arrow;

/// Pools of the battle's hot objects. Arrows come back through resetArrow; any other
/// template through Despawn. A battle makes new objects only when a pool is empty.
class ObjectPooling : public SingletonMono<ObjectPooling> {
 public:
  static constexpr const char* kTypeName = "ObjectPooling";
  std::string arrowTemplate = "Battle/Arrow";
  /// The arrow picture of a bow id (set by the art code).
  static inline std::function<std::shared_ptr<engine::Sprite>(int bowId)> arrowSprite;

  Arrow* getArrow(int bowId);
  void resetArrow(Arrow* arrow);
  /// An idle copy of the template at `path` (made when none is idle), switched on.
  /// With a lifeTime above 0 the object goes back to the pool by itself after that many
  /// seconds of game time.
  engine::GameObject* Spawn(const std::string& path, engine::Transform* parent = nullptr,
                            float lifeTime = 0);
  void Despawn(engine::GameObject* go);
  size_t idleCount(const std::string& path) const;
  size_t createdCount() const { return created_; }

 private:
  std::vector<engine::Ref<Arrow>> idleArrows_;
  std::unordered_map<std::string, std::vector<engine::Ref<engine::GameObject>>> idle_;
  std::unordered_map<const engine::GameObject*, std::string> origin_;
  size_t created_ = 0;
};
