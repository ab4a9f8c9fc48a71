/*
 * Reuses objects per template: a spawn takes a hidden object off the template's stack or
 * instantiates one, and a despawn hides it and pushes it back. Objects made here carry a
 * PoolIdentify pointing at their entry, which is how a despawn finds the pool without being told
 * the template. That pointer must not outlive the entry, so the scene-load cleanup and the
 * manager's own destruction clear it. A pool counts as alive while its container object exists.
 */
#include "battle/SmartPool.hpp"

#include "battle/PoolIdentify.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneManager.hpp"

using engine::GameObject;
using engine::Ref;

namespace {

// The part of the path after the last slash: "ui/Coin" gives "Coin". Without a slash rfind returns
// npos, and npos + 1 wraps to 0, so the whole path is kept.
std::string TemplateName(const engine::Template* t) {
  return t->path.substr(t->path.rfind('/') + 1);
}

}  // namespace

GameObject* SmartPoolEntry::Spawn(engine::Vector3 position, float rotation) {
  GameObject* go = nullptr;
  while (!inactive.empty() && !go) {
    go = inactive.back().get();
    inactive.pop_back();
    if (go && go->IsDestroying()) go = nullptr;  // destroyed by other code: skip it
  }
  if (!go) {
    // Instantiating is the only time the list grows, so references to vanished objects are dropped
    // here first.
    std::erase_if(all, [](const Ref<GameObject>& r) { return !r; });
    if (!container) container = GameObject::Create(TemplateName(prefab) + "_pool");
    go = engine::Instantiate(prefab, container->transform());
    if (!go) return nullptr;
    go->set_name(TemplateName(prefab) + " " + std::to_string(nextId++));
    go->AddComponent<PoolIdentify>()->pool = this;
    all.emplace_back(go);
  }
  // Despawn refuses objects still marked as pooled, so the mark has to come off on each reuse or
  // the object could never return to the stack.
  if (auto* id = go->GetComponent<PoolIdentify>()) id->inPool = false;
  go->transform()->SetPosition(position);
  go->transform()->SetRotation(rotation);
  // Activated last, so the object is already in place when it wakes.
  go->SetActive(true);
  return go;
}

// Needs an object that carries a PoolIdentify; SmartPool::Despawn checks that before calling.
void SmartPoolEntry::Despawn(GameObject* go) {
  auto* id = go->GetComponent<PoolIdentify>();
  go->SetActive(false);
  if (id->inPool) return;  // already back: a second push would hand it out twice
  id->inPool = true;
  // A spawn may have moved the object under another parent. Bringing it back keeps it from being
  // destroyed along with that parent.
  if (GameObject* c = container.get(); c && go->transform()->parent() != c->transform())
    go->transform()->SetParent(c->transform(), false);
  inactive.emplace_back(go);
}

// Makes sure a live entry exists but creates no pooled objects: `quantify` only reserves room on
// the stack. An entry whose container still exists is left as it is, so calling this before every
// spawn is cheap.
void SmartPool::Init(const engine::Template* prefab, int quantify) {
  if (!prefab) return;
  auto& entry = pools[prefab];
  if (entry && entry->container) return;
  if (entry) {
    // Its container went with a scene: start the pool again.
    for (auto& r : entry->all)
      if (GameObject* go = r.get()) engine::Destroy(go);
  }
  entry = std::make_unique<SmartPoolEntry>();
  entry->prefab = prefab;
  entry->inactive.reserve(static_cast<size_t>(std::max(quantify, 0)));
  entry->container = GameObject::Create(TemplateName(prefab) + "_pool");
}

GameObject* SmartPool::Spawn(const engine::Template* prefab, engine::Vector3 position,
                             float rotation) {
  if (!prefab) return nullptr;
  Init(prefab, DEFAULT_POOL_SIZE);
  return pools[prefab]->Spawn(position, rotation);
}

GameObject* SmartPool::Spawn(const engine::Template* prefab, engine::Transform* parent,
                             bool isLastTran) {
  GameObject* go = Spawn(prefab, engine::Vector3{0, 0, 0}, 0);
  if (!go) return nullptr;
  // Parent first: the scale and position set below are local, so they must be applied relative to
  // the new parent.
  if (parent) go->transform()->SetParent(parent, false);
  go->transform()->SetLocalScale({1, 1, 1});
  go->transform()->SetLocalPosition({0, 0, 0});
  if (isLastTran) go->transform()->SetAsLastSibling();
  return go;
}

GameObject* SmartPool::Spawn(const std::string& path, engine::Transform* parent, bool isLastTran) {
  return Spawn(engine::Resources::Load(path), parent, isLastTran);
}

void SmartPool::Despawn(GameObject* go) {
  if (!go) return;
  auto* id = go->GetComponent<PoolIdentify>();
  // No entry to return to: the object was not made by a pool, or its pool has been forgotten.
  // Hiding is all that is left.
  if (!id || !id->pool) {
    go->SetActive(false);
    return;
  }
  id->pool->Despawn(go);
}

// Tops the stack up rather than always adding: with 2 hidden objects and `quantify` 5, the first
// two spawns reuse those and three new ones are made.
void SmartPool::Preload(const engine::Template* prefab, int quantify) {
  if (!prefab) return;
  Init(prefab, quantify);
  SmartPoolEntry& pool = *pools[prefab];
  std::vector<GameObject*> made;
  made.reserve(static_cast<size_t>(std::max(quantify, 0)));
  for (int i = 0; i < quantify; ++i)
    if (GameObject* go = pool.Spawn({0, 0, 0}, 0)) made.push_back(go);
  // Given back only after all are spawned; returning each at once would let the next spawn pop the
  // same object again.
  for (GameObject* go : made) pool.Despawn(go);
}

void SmartPool::DestroyPool(const engine::Template* prefab) {
  auto it = pools.find(prefab);
  if (it == pools.end()) return;
  for (auto& r : it->second->all)
    if (GameObject* go = r.get()) engine::Destroy(go);
  if (GameObject* c = it->second->container.get()) engine::Destroy(c);
  pools.erase(it);
}

void SmartPool::ReturnPool(const engine::Template* prefab) {
  auto it = pools.find(prefab);
  if (it == pools.end()) return;
  for (auto& r : it->second->all)
    if (GameObject* go = r.get(); go && !go->IsDestroying()) it->second->Despawn(go);
}

void SmartPool::ReturnPoolAll() {
  for (auto& [prefab, pool] : pools)
    for (auto& r : pool->all)
      if (GameObject* go = r.get(); go && !go->IsDestroying()) pool->Despawn(go);
}

void SmartPool::OnSceneLoaded() {
  std::erase_if(pools, [](const auto& kv) {
    if (kv.second->container) return false;
    // Objects that outlived their container (moved under a kept object) must not point
    // at the pool about to go: despawning them later only hides them.
    for (auto& r : kv.second->all)
      if (GameObject* go = r.get())
        if (auto* id = go->GetComponent<PoolIdentify>()) id->pool = nullptr;
    return true;
  });
}

const SmartPoolEntry* SmartPool::Find(const engine::Template* prefab) const {
  auto it = pools.find(prefab);
  return it == pools.end() ? nullptr : it->second.get();
}

void SmartPool::Awake() {
  SingletonMono<SmartPool>::Awake();
  // An instance already on its way out must not subscribe, as the callback captures `this`.
  if (IsDestroying()) return;
  sceneListener_ =
      engine::SceneManager::AddSceneLoaded([this](const std::string&) { OnSceneLoaded(); });
}

void SmartPool::OnDestroy() {
  if (sceneListener_) engine::SceneManager::RemoveSceneLoaded(sceneListener_);
  sceneListener_ = 0;
  // Objects keep a pointer to their pool; they must not reach a freed one.
  for (auto& [prefab, pool] : pools)
    for (auto& r : pool->all)
      if (GameObject* go = r.get())
        if (auto* id = go->GetComponent<PoolIdentify>()) id->pool = nullptr;
}
