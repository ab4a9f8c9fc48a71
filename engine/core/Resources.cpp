/*
 * Keeps a path-keyed registry of build recipes and turns them into live objects. Both Instantiate
 * overloads go through InstantiateAt, which holds the new object inactive while it is built,
 * parented and placed, then activates it.
 */
#include "engine/core/Resources.hpp"

#include <map>
#include <memory>

#include "engine/core/GameObject.hpp"

namespace engine {

namespace {
std::map<std::string, std::unique_ptr<Template>>& Registry() {
  static std::map<std::string, std::unique_ptr<Template>> r;
  return r;
}
}  // namespace

void Resources::Register(const std::string& path, std::function<void(GameObject&)> build) {
  // Registering a path again destroys its earlier Template, so pointers Load returned for it must
  // not be kept across this call or Unregister.
  Registry()[path] = std::make_unique<Template>(Template{path, std::move(build)});
}

void Resources::Unregister(const std::string& path) { Registry().erase(path); }

const Template* Resources::Load(const std::string& path) {
  auto it = Registry().find(path);
  return it == Registry().end() ? nullptr : it->second.get();
}

std::vector<std::string> Resources::Paths() {
  std::vector<std::string> out;
  for (auto& [k, v] : Registry()) out.push_back(k);
  return out;
}

GameObject* InstantiateAt(const Template* tmpl, Transform* parent, const Vector3* position,
                          float rotation) {
  if (!tmpl) return nullptr;
  // Takes the part after the last slash: "UI/ShopScreen" gives "ShopScreen". Without a slash, npos
  // + 1 wraps to 0 and the whole path is kept.
  std::string name = tmpl->path.substr(tmpl->path.rfind('/') + 1);
  GameObject* go = GameObject::Create(name);
  go->staging_ = true;
  // Applies the staging flag before build adds any components.
  go->RefreshActive();
  if (tmpl->build) tmpl->build(*go);
  if (parent) go->transform()->SetParent(parent, false);
  if (position) {
    go->transform()->SetPosition(*position);
    go->transform()->SetRotation(rotation);
  }
  // Cleared only after parenting and placing, so the refresh below sees the finished object.
  go->staging_ = false;
  go->RefreshActive();
  return go;
}

GameObject* Instantiate(const Template* tmpl, Transform* parent) {
  return InstantiateAt(tmpl, parent, nullptr, 0);
}

GameObject* Instantiate(const Template* tmpl, Vector3 position, float rotation, Transform* parent) {
  return InstantiateAt(tmpl, parent, &position, rotation);
}
}  // namespace engine
