/*
 * Ties a strip slot's toggle to the selector on its parent. A toggle turning on calls ButtonEquip,
 * and Equip and UnEquip bring the highlight and toggle into line with the selection. The state
 * type alone decides which marks ShowState lights.
 */
#include "progression/EleCharSlot.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/ToggleGroup.hpp"

void EleCharSlot::Init(bool isComingSoonSlot, int id) {
  engine::Transform* parent = transform()->parent();
  DataIndex* selector = parent ? parent->gameObject()->GetComponent<DataIndex>() : nullptr;
  // The position comes from the sibling index, so the slot must already be in its place under the
  // parent.
  InitEquip(selector, transform()->GetSiblingIndex());
  stateType = isComingSoonSlot ? CharSlotStateType::COMING_SOON : CharSlotStateType::LOCKED;
  elementID = isComingSoonSlot ? -1 : id;
  ShowState();
  engine::Toggle* toggle = myToggle.get();
  if (!toggle) return;
  toggle->SetIsOn(false, false);
  if (parent) toggle->SetGroup(parent->gameObject()->GetComponent<engine::ToggleGroup>());
  // Init can run again on the same slot; a second listener would make one tap call ButtonEquip
  // twice.
  if (listening_) return;
  listening_ = true;
  engine::Ref<EleCharSlot> self(this);
  // Only a toggle turning on chooses; the selector, not the toggle, says what is chosen.
  toggle->onValueChanged.AddListener([self](bool on) {
    if (self && on) self->ButtonEquip();
  });
}

void EleCharSlot::SetupSlotUnlock() {
  stateType = CharSlotStateType::UNLOCKED;
  ShowState();
}

void EleCharSlot::ShowState() {
  // A coming-soon slot shows the lock bar as well as its own mark, but no picture.
  if (lockBar) lockBar->SetActive(stateType != CharSlotStateType::UNLOCKED);
  if (comingSoon) comingSoon->SetActive(stateType == CharSlotStateType::COMING_SOON);
  if (characterAva)
    characterAva->gameObject()->SetActive(stateType != CharSlotStateType::COMING_SOON);
}

void EleCharSlot::Renumber(int position) {
  DataIndex* selector = dataIndex.get();
  InitEquip(selector, position);
}

void EleCharSlot::Equip() {
  if (highlight) highlight->SetActive(true);
  // The toggle is touched only when it disagrees with the selection.
  if (myToggle && !myToggle->isOn()) myToggle->SetIsOn(true, false);
}

void EleCharSlot::UnEquip() {
  if (highlight) highlight->SetActive(false);
  if (myToggle && myToggle->isOn()) myToggle->SetIsOn(false, false);
}

void EleCharSlot::Normal() {
  // Unlike UnEquip, this leaves the toggle as it is.
  if (highlight) highlight->SetActive(false);
}
