#pragma once
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {

class Toggle;

/// Keeps at most one of its toggles on, and exactly one unless allowSwitchOff.
class ToggleGroup final : public Component {
 public:
  bool allowSwitchOff = false;

  void Register(Toggle* t);
  void Unregister(Toggle* t);
  /// `t` was turned on: the others go off.
  void NotifyToggleOn(Toggle* t);
  /// Turning `t` off is allowed (another is on, or switching off is allowed).
  bool CanTurnOff(const Toggle* t) const;
  Toggle* ActiveToggle() const;
  bool AnyTogglesOn() const { return ActiveToggle() != nullptr; }
  const std::vector<Toggle*>& toggles() const { return toggles_; }
  /// Without allowSwitchOff and none on, the first one goes on.
  void EnsureValidState();

  void Start() override;

 private:
  std::vector<Toggle*> toggles_;
  std::vector<Toggle*> notifying_;  // the copy NotifyToggleOn walks, its capacity kept
  int notifyDepth_ = 0;
};

}  // namespace engine
