/*
 * Creates objects, attaches components and passes activity down the tree. `activeInHierarchy_`
 * caches whether an object is really on. SetActive and OnParentChanged lead to RefreshActive,
 * which recomputes it, calls the hooks of this object's components and then visits the children.
 * Attach gives a component added to an active object the same Awake and OnEnable. Hooks can change
 * the tree while this runs, so each flag is set before its hook is called.
 */
#include "engine/core/GameObject.hpp"

#include <algorithm>
#include <array>

#include "engine/core/Runtime.hpp"

namespace engine {

GameObject::GameObject() = default;
GameObject::~GameObject() {
  // Components go first, in reverse order of addition, while the object still exists.
  while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name) {
  auto& rt = Runtime::Get();
  std::unique_ptr<GameObject> go(new GameObject());
  go->name_ = std::move(name);
  go->scene_ = rt.buildScene();
  GameObject* raw = go.get();
  rt.Add(std::move(go));
  auto t = std::make_unique<Transform>();
  raw->transform_ = t.get();
  // Worked out before Attach, which wakes the Transform only if the object is already marked
  // active.
  raw->activeInHierarchy_ = raw->ComputeActive();
  raw->Attach(std::move(t));
  return raw;
}

// Only the root's scene counts; a deeper child's own `scene_` may be out of date after a parent
// above it moved.
int GameObject::scene() const {
  const Transform* t = transform_;
  while (t->parent()) t = t->parent();
  return t->gameObject()->scene_;
}

bool GameObject::ComputeActive() const {
  if (!activeSelf_ || staging_) return false;
  // Reads the parent's cached state, so a parent must be refreshed before its children. Only a
  // root asks whether its scene is active.
  if (Transform* p = transform_ ? transform_->parent() : nullptr)
    return p->gameObject()->activeInHierarchy_;
  return Runtime::Get().IsSceneActive(scene_);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  Transform::TickStructure();
  raw->owner_ = this;
  raw->name_ = name_;
  components_.push_back(std::move(c));
  Runtime::Get().AddComponent(raw);
  if (activeInHierarchy_) {
    raw->awoken_ = true;
    raw->Awake();
    // Awake may have disabled or destroyed the component, switched the object off, or already led
    // to OnEnable through set_enabled, so all of it is checked again.
    if (raw->enabled_ && !raw->IsDestroying() && activeInHierarchy_ && !raw->enabledCalled_) {
      raw->enabledCalled_ = true;
      raw->OnEnable();
    }
  }
}

void GameObject::set_layer(int l) {
  if (layer_ == l) return;
  layer_ = l;
  Transform::Tick();
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  Transform::TickStructure();
  RefreshActive();
}

void GameObject::OnParentChanged() {
  if (transform_->parent()) {
    // A child follows its new root's scene and lifetime.
    scene_ = transform_->parent()->gameObject()->scene();
    persistent_ = false;
  }
  RefreshActive();
}

namespace {

// Calls f on a snapshot of the children (hooks may reparent them); small families are
// copied on the stack so switching objects on and off allocates nothing.
template <class F>
void ForEachChildSnapshot(const std::vector<Transform*>& children, F&& f) {
  constexpr size_t kInline = 24;
  if (children.size() <= kInline) {
    std::array<Transform*, kInline> copy;
    size_t n = children.size();
    std::copy(children.begin(), children.end(), copy.begin());
    for (size_t i = 0; i < n; ++i) f(copy[i]);
    return;
  }
  for (Transform* ch : std::vector<Transform*>(children)) f(ch);
}

}  // namespace

void GameObject::RefreshActive() {
  bool now = ComputeActive();
  if (now == activeInHierarchy_) {
    // Children may still differ (e.g. the scene became active under them).
    if (now)
      ForEachChildSnapshot(transform_->children(),
                           [](Transform* ch) { ch->gameObject()->RefreshActive(); });
    return;
  }
  activeInHierarchy_ = now;
  if (now) {
    // Index loops: a hook may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->IsDestroying()) continue;
      // Awake runs once, even for a disabled component; OnEnable waits until it is enabled.
      if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
      }
      if (!activeInHierarchy_) return;  // a hook switched us off again
      if (c->enabled_ && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        c->OnEnable();
      }
    }
  } else {
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      // Only components that got OnEnable receive OnDisable. The flag is cleared first, so a hook
      // that disables its own component does not cause a second call.
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->StopAllCoroutines();
        c->OnDisable();
      }
    }
  }
  // Children come last, when this object's state is settled, because their ComputeActive reads it.
  ForEachChildSnapshot(transform_->children(),
                       [](Transform* ch) { ch->gameObject()->RefreshActive(); });
}

GameObject* GameObject::Find(const std::string& name) {
  // Create gives each object a Transform, so matching on that meets an object once rather than
  // once per component. Inactive objects are not found, and without a match the result is null.
  for (Component* c : Runtime::Get().components())
    if (c && dynamic_cast<Transform*>(c) && c->gameObject()->activeInHierarchy() &&
        !c->IsDestroying() && c->gameObject()->name() == name)
      return c->gameObject();
  return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  auto all = FindGameObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  for (Component* c : Runtime::Get().components())
    if (c && dynamic_cast<Transform*>(c) && c->gameObject()->activeInHierarchy() &&
        !c->IsDestroying() && c->gameObject()->tag() == tag)
      out.push_back(c->gameObject());
  return out;
}

}  // namespace engine
