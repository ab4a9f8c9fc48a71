/*
 * Connects a component to its owner and pairs its hooks: `enabledCalled_` records that OnEnable
 * was delivered, so OnDisable follows once and neither repeats. Without an owner the lookups
 * return null, an empty tag or false.
 */
#include "engine/core/Component.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const {
  return owner_ ? owner_->transform() : nullptr;
}

const std::string& Component::tag() const {
  static const std::string none;
  return owner_ ? owner_->tag() : none;
}

bool Component::CompareTag(const std::string& t) const {
  return owner_ && owner_->tag() == t;
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::set_enabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  Transform::TickStructure();
  // On an inactive object only the flag changes; GameObject::RefreshActive calls OnEnable later,
  // when the object turns active.
  if (!owner_ || !owner_->activeInHierarchy() || IsDestroying()) return;
  if (on && !enabledCalled_) {
    // Set before the hook, so a set_enabled call from inside OnEnable sees the right state.
    enabledCalled_ = true;
    OnEnable();
  } else if (!on && enabledCalled_) {
    enabledCalled_ = false;
    StopAllCoroutines();
    OnDisable();
  }
}

RoutineId Component::StartCoroutine(Routine routine) {
  // An id of 0 means nothing was started; the routine is dropped.
  if (!isActiveAndEnabled() || IsDestroying()) {
    Debug::LogWarning("StartCoroutine on inactive component of '" + name() + "' ignored");
    return 0;
  }
  if (!routines_) routines_ = std::make_unique<RoutineSet>();
  return routines_->Start(std::move(routine));
}

void Component::StopCoroutine(RoutineId id) {
  if (routines_) routines_->Stop(id);
}

void Component::StopAllCoroutines() {
  if (routines_) routines_->StopAll();
}

size_t Component::RunningCoroutines() const {
  return routines_ ? routines_->size() : 0;
}

}  // namespace engine
