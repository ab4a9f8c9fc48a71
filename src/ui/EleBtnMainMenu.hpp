#pragma once
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "ui/ItemEquip.hpp"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine
class PanelTween;

/// A button of the menu's tab bar. It joins its parent's selection group at its sibling
/// position; the chosen tab shows its name and lifts its icon, which then idles ("isOn").
class EleBtnMainMenu : public ItemEquip {
 public:
  engine::Ref<engine::GameObject> label;
  engine::Ref<PanelTween> iconAnim;
  engine::Ref<engine::Animator> animOfIcon;

  void Awake() override;
  void Start() override;
  void Equip() override;
  void UnEquip() override;
  void Normal() override;

 private:
  void Join();
  engine::Routine IconSettles(float seconds);
  engine::RoutineId settle_ = 0;
};
