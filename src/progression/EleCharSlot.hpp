#pragma once
#include "engine/core/Object.hpp"
#include "progression/CharSlotStateType.hpp"
#include "ui/ItemEquip.hpp"

namespace engine {
class GameObject;
class Image;
class Toggle;
}  // namespace engine

/// One slot of the hero or bow strip: the picture of a hero or bow, a lock bar while it is
/// not owned, a "coming soon" mark for the slots still to come, and the toggle a tap turns
/// on. The slot's position in the strip is its member index in the strip's selector.
class EleCharSlot : public ItemEquip {
 public:
  engine::Ref<engine::Image> characterAva;
  engine::Ref<engine::GameObject> lockBar;
  engine::Ref<engine::GameObject> comingSoon;
  /// Shown while the slot is the selected one.
  engine::Ref<engine::GameObject> highlight;
  engine::Ref<engine::Toggle> myToggle;
  CharSlotStateType stateType = CharSlotStateType::LOCKED;
  /// The hero id or bow id; -1 for a coming-soon slot.
  int elementID = -1;

  /// Joins the selector on the parent at the slot's sibling position, as coming soon or
  /// as locked with `id`, toggle off, in the parent's toggle group; turning the toggle on
  /// selects this slot.
  void Init(bool isComingSoonSlot, int id);
  void SetupSlotUnlock();
  /// Shows the marks of the current state.
  void ShowState();
  /// Takes the position `position` in the selector (after the strip was reordered).
  void Renumber(int position);

  void Equip() override;
  void UnEquip() override;
  void Normal() override;

 private:
  bool listening_ = false;
};
