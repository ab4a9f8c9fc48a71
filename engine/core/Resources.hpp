#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

class GameObject;
class Transform;

/// A registered recipe for an object ("prefab"): fills a fresh root object.
struct Template {
  std::string path;
  std::function<void(GameObject& root)> build;
};

/// Templates keyed by resource path ("Managers/GameNewManager", "UI/ShopScreen").
struct Resources {
  static void Register(const std::string& path, std::function<void(GameObject& root)> build);
  static void Unregister(const std::string& path);
  /// The template at `path`, or null when there is none.
  static const Template* Load(const std::string& path);
  static std::vector<std::string> Paths();
};

/// Builds a fresh copy of a template. Its components wake once the whole object is built,
/// so the template can set fields first. Returns null for a null template.
GameObject* Instantiate(const Template* tmpl, Transform* parent = nullptr);
GameObject* InstantiateAt(const Template* tmpl, Transform* parent, const Vector3* position,
                          float rotation);
GameObject* Instantiate(const Template* tmpl, Vector3 position, float rotation,
                        Transform* parent = nullptr);

}  // namespace engine
