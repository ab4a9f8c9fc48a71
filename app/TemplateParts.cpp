/*
 * Makes the pieces effect templates are put together from: a named child object, and a particle
 * system set to throw its particles in one burst.
 */
#include "TemplateParts.hpp"

#include "battle/BattleTypes.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Sprite.hpp"

namespace app {

engine::GameObject* Child(engine::Transform* parent, const char* name, engine::Vector3 pos) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform()->SetParent(parent, false);
  go->transform()->SetLocalPosition(pos);
  return go;
}

engine::ParticleSystem* Burst(engine::GameObject* go, int count, float speed, float size,
                              engine::Color from, engine::Color to, float gravity,
                              const char* sprite, int order, float life) {
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  // Four slots more than `count`; with the emission rate at 0, the burst at time 0 is the whole
  // output.
  ps->SetMaxParticles(count + 4);
  ps->looping = false;
  ps->emissionRate = 0;
  ps->duration = life + 0.1f;
  ps->bursts = {{0, count}};
  ps->coneAngle = 180;
  // Speed, life and size vary below their given maximum: with `life` 0.5, particles last 0.3 to
  // 0.5 s, inside the 0.6 s duration.
  ps->startSpeedMin = speed * 0.4f;
  ps->startSpeedMax = speed;
  ps->startLifetimeMin = life * 0.6f;
  ps->startLifetimeMax = life;
  ps->startSizeMin = size * 0.6f;
  ps->startSizeMax = size;
  ps->gravity = {0, gravity};
  ps->startColor = from;
  ps->endColor = to;
  ps->endSizeFactor = 0.3f;
  if (sprite) ps->sprite = engine::Sprite::Load(sprite);
  ps->SetSortingLayerName(BattleSorting::Effects);
  ps->sortingOrder = order;
  return ps;
}

}  // namespace app
