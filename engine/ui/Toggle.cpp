/*
 * Switches a toggle and keeps its group exclusive. SetIsOn stores the new state first, then lets
 * the group force the others off, and tells its own listeners last, so they see the group already
 * settled.
 */
#include "engine/ui/Toggle.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/ToggleGroup.hpp"

namespace engine {

void Toggle::SetIsOn(bool on, bool notify) {
  // The last toggle on in a strict group refuses to go off, so clicking it does nothing.
  if (!on && isOn_ && group_ && !group_->CanTurnOff(this)) return;
  if (on == isOn_) return;
  isOn_ = on;
  if (on && group_) group_->NotifyToggleOn(this);
  ShowState();
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* g) {
  if (group_) group_->Unregister(this);
  group_ = g;
  if (g) {
    g->Register(this);
    if (isOn_) g->NotifyToggleOn(this);
  }
}

// Skips the CanTurnOff check, and notifies even when the toggle that caused it was set with
// `notify` false.
void Toggle::ForceOff() {
  isOn_ = false;
  ShowState();
  onValueChanged.Invoke(false);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (!IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::Start() {
  Selectable::Start();
  ShowState();
}

void Toggle::OnDestroy() {
  if (group_) group_->Unregister(this);
}

void Toggle::ShowState() {
  if (Graphic* g = graphic.get()) g->set_enabled(isOn_);
}

void ToggleGroup::Register(Toggle* t) {
  if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
  std::erase(toggles_, t);
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
  // A copy: listeners of the toggles going off may change the group. The outermost call
  // walks a kept one (no allocation once warm); a nested one makes its own.
  if (notifyDepth_ > 0) {
    std::vector<Toggle*> list = toggles_;
    for (Toggle* t : list)
      if (t != on && t->isOn()) t->ForceOff();
    return;
  }
  // A listener that turns on another toggle re-enters here; the raised depth keeps that call from
  // reassigning notifying_ under the loop below.
  ++notifyDepth_;
  notifying_.assign(toggles_.begin(), toggles_.end());
  for (Toggle* t : notifying_)
    if (t != on && t->isOn()) t->ForceOff();
  notifying_.clear();
  --notifyDepth_;
}

bool ToggleGroup::CanTurnOff(const Toggle* t) const {
  if (allowSwitchOff) return true;
  for (Toggle* o : toggles_)
    if (o != t && o->isOn()) return true;
  return false;
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (Toggle* t : toggles_)
    if (t->isOn()) return t;
  return nullptr;
}

void ToggleGroup::EnsureValidState() {
  // Goes through SetIsOn, so listeners hear of the default choice. Toggles must have registered by
  // then to be considered.
  if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) toggles_.front()->SetIsOn(true);
}

void ToggleGroup::Start() {
  EnsureValidState();
}

}  // namespace engine
