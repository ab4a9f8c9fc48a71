/*
 * Counts left_ down and at zero gives the object to ObjectPooling or, without one, switches it
 * off.
 */
#include "battle/ObjTimeLife.hpp"

#include "battle/ObjectPooling.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

void ObjTimeLife::Update() {
  left_ -= engine::Time::deltaTime;
  if (left_ > 0) return;
  if (ObjectPooling* pool = ObjectPooling::ins)
    pool->addEffHealt(gameObject());
  else
    gameObject()->SetActive(false);
}
