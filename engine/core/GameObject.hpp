#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

/// `c` as a T, or null: dynamic_cast's answer, found cheaply. A look-up runs through every
/// component of an object, and dynamic_cast walks each one's class tree comparing type
/// names; per frame that adds up. A final component class is matched by its exact type; for
/// any other class, whether each dynamic type is one is remembered (the set of component
/// classes is small), so most answers, the misses, cost a table look.
template <class T>
T* ComponentAs(Component* c) {
  if constexpr (std::is_base_of_v<Component, T> && std::is_final_v<T>) {
    return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
  } else {
    struct Seen {
      const std::type_info* type = nullptr;
      bool is = false;
    };
    static thread_local std::array<Seen, 64> seen{};
    const std::type_info& type = typeid(*c);
    Seen& s = seen[(reinterpret_cast<uintptr_t>(&type) >> 4) % seen.size()];
    if (s.type != &type) s = {&type, dynamic_cast<T*>(c) != nullptr};
    if (!s.is) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>)
      return static_cast<T*>(c);
    else
      return dynamic_cast<T*>(c);  // a side cast: only dynamic_cast knows the offset
  }
}

/// A thing in a scene: name, tag, layer, active flag, a Transform and its components.
class GameObject final : public Object {
 public:
  /// Creates an object in the scene being built (or the active one).
  static GameObject* Create(std::string name = "GameObject");
  ~GameObject() override;

  Transform* transform() const { return transform_; }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(const std::string& t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void set_layer(int l);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);
  /// Scene this object belongs to (that of its root).
  int scene() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get()); t && !c->IsDestroying()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get()); t && !c->IsDestroying()) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* ch : transform_->children())
      if (T* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  /// The same, into `out` (cleared first), so a caller that keeps the list allocates nothing.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    out.clear();
    CollectInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
      if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// First active object with this name / tag in the loaded scenes.
  static GameObject* Find(const std::string& name);
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

 private:
  friend class Runtime;
  friend class Transform;
  friend class Component;
  friend void DontDestroyOnLoad(GameObject*);
  friend GameObject* InstantiateAt(const struct Template*, Transform*, const Vector3*, float);
  GameObject();
  void Attach(std::unique_ptr<Component> c);
  void OnParentChanged();
  void RefreshActive();
  bool ComputeActive() const;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
    for (Transform* ch : transform_->children())
      ch->gameObject()->CollectInChildren<T>(out, includeInactive);
  }

  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool staging_ = false;  // being built by a template: held inactive until done
  int scene_ = 0;
  bool persistent_ = false;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return owner_ ? owner_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_ ? owner_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
  return owner_ ? owner_->GetComponentInParent<T>() : nullptr;
}

/// Marks an object (and its children) or a component for removal at the end of the frame.
void Destroy(Object* obj, float delaySeconds = 0);
/// Removes at once; only for tools and tests, never from inside a hook of the same object.
void DestroyImmediate(Object* obj);
/// Keeps a root object (and its children) alive across scene loads.
void DontDestroyOnLoad(GameObject* go);

std::vector<Component*> AllComponents();

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  for (Component* c : AllComponents())
    if (auto* t = ComponentAs<T>(c))
      if (!c->IsDestroying() && (includeInactive || c->gameObject()->activeInHierarchy())) return t;
  return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (Component* c : AllComponents())
    if (auto* t = ComponentAs<T>(c))
      if (!c->IsDestroying() && (includeInactive || c->gameObject()->activeInHierarchy()))
        out.push_back(t);
  return out;
}

}  // namespace engine
