/*
 * Holds the game objects and a flat list of their components, and walks that list in each phase to
 * call the updates and tick the routines. Destruction has two stages: QueueDestroy marks an object
 * and what hangs below it, so the phases skip them, and FreeObject or FreeComponent then runs the
 * callbacks and deletes. Freed components leave null entries, which keeps the indexes of a running
 * phase valid until Compact removes them at the end of the frame. Scenes are ids compared on root
 * objects.
 */
#include "engine/core/Runtime.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

Runtime& Runtime::Get() {
  static Runtime r;
  return r;
}

Runtime::Runtime() = default;

void Runtime::Add(std::unique_ptr<GameObject> go) {
  objects_.push_back(std::move(go));
}

void Runtime::AddComponent(Component* c) {
  components_.push_back(c);
  pendingStart_.push_back(c);
}

std::vector<GameObject*> Runtime::RootObjects() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->transform()->parent() && !o->IsDestroying()) out.push_back(o.get());
  return out;
}

int Runtime::NewScene() {
  return nextScene_++;
}

bool Runtime::IsSceneActive(int id) const {
  return id == kPersistentScene || id == activeScene_;
}

// Roots are gathered first because DestroyImmediate erases from objects_. The old ones go while
// activeScene_ still has its old value; the new ones are refreshed after it changes, when
// IsSceneActive(id) holds.
void Runtime::ActivateScene(int id) {
  std::vector<GameObject*> old;
  for (auto& o : objects_)
    if (!o->transform()->parent() && !o->persistent_ && o->scene_ != id) old.push_back(o.get());
  for (GameObject* g : old) DestroyImmediate(g);
  activeScene_ = id;
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (!o->transform()->parent() && o->scene_ == id) roots.push_back(o.get());
  for (GameObject* g : roots) g->RefreshActive();
}

void Runtime::StartPhase() {
  // Start runs once, just before a component's first Update, while it is active.
  if (pendingStart_.empty()) return;
  size_t n = pendingStart_.size();
  std::vector<Component*>& keep = startScratch_;
  keep.clear();
  // Goes by index, as Start may add components and move the vector's storage. With A and an
  // inactive B pending, and A's Start adding C, the next list is B, C.
  for (size_t i = 0; i < n; ++i) {
    Component* c = pendingStart_[i];
    if (!c) continue;
    if (c->IsDestroying()) continue;
    if (!c->isActiveAndEnabled()) {
      keep.push_back(c);
      continue;
    }
    c->started_ = true;
    c->Start();
  }
  // Components added during Start wait for the next frame.
  for (size_t i = n; i < pendingStart_.size(); ++i) keep.push_back(pendingStart_[i]);
  pendingStart_.swap(keep);  // both keep their capacity for the next frame
}

void Runtime::FixedUpdatePhase() {
  // Taken up front, so components added during the phase are not visited in it.
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && !c->IsDestroying() && c->isActiveAndEnabled()) c->FixedUpdate();
  }
}

void Runtime::UpdatePhase() {
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && !c->IsDestroying() && c->isActiveAndEnabled()) c->Update();
  }
}

void Runtime::RoutinePhase() {
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    // started_ is not asked for here, so routines of an active component are ticked even before
    // its Start.
    if (c && c->routines_ && !c->IsDestroying() && c->isActiveAndEnabled()) c->routines_->Tick();
  }
}

void Runtime::LateUpdatePhase() {
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && !c->IsDestroying() && c->isActiveAndEnabled()) c->LateUpdate();
  }
}

void Runtime::QueueDestroy(Object* obj) {
  if (obj->destroying_) return;
  obj->destroying_ = true;
  Transform::TickStructure();
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    for (auto& c : go->components_) c->destroying_ = true;
    // Children are queued ahead of their parent, so Flush reaches them first. Components are only
    // marked, since FreeObject takes them along.
    for (Transform* ch : go->transform()->children()) QueueDestroy(ch->gameObject());
  }
  destroyQueue_.push_back(obj->lifeline());
}

void Runtime::FreeComponent(Component* c) {
  GameObject* go = c->gameObject();
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->StopAllCoroutines();
    c->OnDisable();
  }
  if (c->awoken_) c->OnDestroy();
  // Done again because OnDisable or OnDestroy may have started new ones.
  c->StopAllCoroutines();
  std::replace(components_.begin(), components_.end(), c, static_cast<Component*>(nullptr));
  std::replace(pendingStart_.begin(), pendingStart_.end(), c, static_cast<Component*>(nullptr));
  auto& list = go->components_;
  auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
  if (it != list.end()) {
    std::unique_ptr<Component> hold = std::move(*it);
    list.erase(it);
  }
  dirty_ = true;
}

void Runtime::FreeObject(GameObject* go) {
  // Children first, so a parent's OnDestroy still sees a consistent world above it.
  while (!go->transform()->children().empty())
    FreeObject(go->transform()->children().back()->gameObject());
  // Works in two passes, so the enabled components get OnDisable before the first OnDestroy is
  // called.
  for (auto& c : go->components_) {
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->StopAllCoroutines();
      c->OnDisable();
    }
  }
  for (auto& c : go->components_) {
    c->destroying_ = true;
    if (c->awoken_) c->OnDestroy();
    c->StopAllCoroutines();
  }
  for (auto& c : go->components_) {
    std::replace(components_.begin(), components_.end(), c.get(), static_cast<Component*>(nullptr));
    std::replace(pendingStart_.begin(), pendingStart_.end(), c.get(),
                 static_cast<Component*>(nullptr));
  }
  Transform* t = go->transform();
  if (t->parent_) std::erase(t->parent_->children_, t);
  t->parent_ = nullptr;
  auto it = std::find_if(objects_.begin(), objects_.end(), [go](auto& p) { return p.get() == go; });
  if (it != objects_.end()) {
    std::unique_ptr<GameObject> hold = std::move(*it);
    objects_.erase(it);
  }
  dirty_ = true;
}

void Runtime::Flush() {
  // OnDestroy may destroy more; keep going until nothing is queued.
  while (!destroyQueue_.empty()) {
    std::vector<std::shared_ptr<Lifeline>> batch;
    // Swapped out because the callbacks below may push to destroyQueue_ while batch is walked.
    batch.swap(destroyQueue_);
    for (auto& l : batch) {
      Object* o = l->target;
      if (!o) continue;  // freed with its parent
      if (auto* go = dynamic_cast<GameObject*>(o))
        FreeObject(go);
      else if (auto* c = dynamic_cast<Component*>(o))
        FreeComponent(c);
    }
  }
}

void Runtime::Compact() {
  if (!dirty_) return;
  std::erase(components_, nullptr);
  std::erase(pendingStart_, nullptr);
  dirty_ = false;
}

void Runtime::EndOfFrame() {
  if (!delayed_.empty()) {
    std::vector<Delayed> due;
    std::erase_if(delayed_, [&](const Delayed& d) {
      if (!d.target->target) return true;
      if (d.at <= Time::time) {
        due.push_back(d);
        return true;
      }
      return false;
    });
    for (auto& d : due)
      if (d.target->target) QueueDestroy(d.target->target);
  }
  // Comes before the hooks, so a scene load starts with this frame's destroyed objects gone; the
  // second Flush takes what the hooks queued.
  Flush();
  for (auto& hook : endOfFrameHooks) hook();
  Flush();
  Compact();
}

// Frees whole trees from their roots and reads objects_ afresh each round, as OnDestroy may add
// objects. nextScene_ is kept, so later scenes get new ids, and endOfFrameHooks stay registered.
void Runtime::Clear() {
  delayed_.clear();
  for (auto& o : objects_) o->persistent_ = false;
  while (!objects_.empty()) {
    GameObject* root = objects_.back()->transform()->root()->gameObject();
    FreeObject(root);
  }
  destroyQueue_.clear();
  components_.clear();
  pendingStart_.clear();
  dirty_ = false;
  activeScene_ = 1;
  buildScene_ = 0;
}

void Destroy(Object* obj, float delaySeconds) {
  if (!obj) return;
  auto& rt = Runtime::Get();
  if (auto* t = dynamic_cast<Transform*>(obj)) obj = t->gameObject();
  if (delaySeconds > 0) {
    // Nothing is marked yet: with time at 12 and a delay of 3, obj is queued by the first
    // EndOfFrame at 15 or later. The lifeline lets that check see whether obj was freed earlier.
    rt.delayed_.push_back({obj->lifeline(), Time::time + delaySeconds});
    return;
  }
  rt.QueueDestroy(obj);
}

void DestroyImmediate(Object* obj) {
  if (!obj) return;
  auto& rt = Runtime::Get();
  if (auto* t = dynamic_cast<Transform*>(obj)) obj = t->gameObject();
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    // Sets the destroying_ marks before the callbacks run. The entry it queues finds its target
    // gone at the next Flush and is skipped.
    rt.QueueDestroy(go);
    rt.FreeObject(go);
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    rt.QueueDestroy(c);
    rt.FreeComponent(c);
  }
}

// Acts on the root, since ActivateScene looks at roots only; the whole tree around go is kept.
void DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  GameObject* root = go->transform()->root()->gameObject();
  root->persistent_ = true;
  root->scene_ = Runtime::kPersistentScene;
}

std::vector<Component*> AllComponents() {
  std::vector<Component*> out;
  for (Component* c : Runtime::Get().components())
    if (c) out.push_back(c);
  return out;
}

}  // namespace engine
