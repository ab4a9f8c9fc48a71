#include "battle/ObjectPooling.hpp"

#include "battle/Arrow.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/render/SpriteRenderer.hpp"

Arrow* ObjectPooling::getArrow(int bowId) {
  Arrow* arrow = nullptr;
  while (!idleArrows_.empty() && !arrow) {
    arrow = idleArrows_.back().get();
    idleArrows_.pop_back();
  }
  if (!arrow) {
    const engine::Template* t = engine::Resources::Load(arrowTemplate);
    engine::GameObject* go = engine::Instantiate(t);
    if (!go) {
      engine::Debug::LogError("no arrow template at " + arrowTemplate);
      return nullptr;
    }
    ++created_;
    arrow = go->GetComponent<Arrow>();
    if (!arrow) return nullptr;
  }
  arrow->inPlay = true;
  if (arrowSprite && arrow->spr) arrow->spr->sprite = arrowSprite(bowId);
  arrow->gameObject()->SetActive(true);
  arrow->onSetup(bowId);
  return arrow;
}

void ObjectPooling::resetArrow(Arrow* arrow) {
  if (!arrow || !arrow->inPlay) return;
  arrow->inPlay = false;
  arrow->isFire = false;
  arrow->transform()->SetParent(nullptr, true);
  arrow->gameObject()->SetActive(false);
  idleArrows_.emplace_back(arrow);
}

engine::GameObject* ObjectPooling::Spawn(const std::string& path, engine::Transform* parent,
                                         float lifeTime) {
  engine::GameObject* go = nullptr;
  auto& idle = idle_[path];
  while (!idle.empty() && !go) {
    go = idle.back().get();
    idle.pop_back();
  }
  if (!go) {
    const engine::Template* t = engine::Resources::Load(path);
    if (!t) return nullptr;
    go = engine::Instantiate(t);
    if (!go) return nullptr;
    ++created_;
    origin_[go] = path;
  }
  if (parent) go->transform()->SetParent(parent, false);
  go->SetActive(true);
  if (lifeTime > 0) {
    engine::Ref<engine::GameObject> ref(go);
    StartCoroutine([](ObjectPooling* pool, engine::Ref<engine::GameObject> obj,
                      float seconds) -> engine::Routine {
      co_await engine::WaitForSeconds{seconds};
      if (obj && obj->activeSelf()) pool->Despawn(obj.get());
    }(this, ref, lifeTime));
  }
  return go;
}

void ObjectPooling::Despawn(engine::GameObject* go) {
  if (!go) return;
  auto it = origin_.find(go);
  if (it == origin_.end()) {
    engine::Destroy(go);
    return;
  }
  go->transform()->SetParent(nullptr, true);
  go->SetActive(false);
  auto& idle = idle_[it->second];
  for (auto& r : idle)
    if (r.get() == go) return;  // already idle
  idle.emplace_back(go);
}

size_t ObjectPooling::idleCount(const std::string& path) const {
  auto it = idle_.find(path);
  return it == idle_.end() ? 0 : it->second.size();
}
