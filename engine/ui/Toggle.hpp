#pragma once
#include "engine/core/Object.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/ToggleGroup.hpp"
#include "engine/ui/UIEvent.hpp"

namespace engine {

/// An on/off switch; `graphic` (a check mark) shows while on. In a group, turning one on
/// turns the others off.
class Toggle final : public Selectable {
 public:
  UIEvent<bool> onValueChanged;
  Ref<Graphic> graphic;

  bool isOn() const { return isOn_; }
  /// Sets the state; listeners hear about a change unless `notify` is false.
  void SetIsOn(bool on, bool notify = true);
  void SetGroup(ToggleGroup* group);
  ToggleGroup* group() const { return group_.get(); }

  void OnPointerClick(const PointerEvent& e) override;
  void Start() override;
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  void ForceOff();
  void ShowState();
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace engine
