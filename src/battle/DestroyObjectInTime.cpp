/*
 * Counts real time afresh from each OnEnable, so a pooled object switched on again gets its full
 * `time` before it is removed.
 */
#include "battle/DestroyObjectInTime.hpp"

#include "battle/SmartPool.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

void DestroyObjectInTime::OnEnable() {
  armed_ = !isAnim;
  until_ = engine::Time::realtimeSinceStartup + time;
}

void DestroyObjectInTime::Update() {
  if (!armed_ || engine::Time::realtimeSinceStartup < until_) return;
  armed_ = false;
  if (isDestroy)
    engine::Destroy(gameObject());
  else
    SmartPool::Instance()->Despawn(gameObject());
}
