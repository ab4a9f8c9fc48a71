/*
 * Connects a member to its group in both directions. ButtonEquip writes the group's index, the
 * group calls its listeners, and CheckEquip in each member compares that index with its own.
 * isEquip remembers the last result, so Equip and UnEquip run only when it flips.
 */
#include "ui/ItemEquip.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

void ItemEquip::InitEquip(DataIndex* group, int position) {
  // Leaving the old group first means that joining again never leaves two listeners behind.
  RemoveEquip();
  dataIndex = group;
  index = position;
  isEquip = false;
  Normal();
  if (group && group->Index() == index) {
    isEquip = true;
    Equip();
  }
  if (!group) return;
  engine::Ref<ItemEquip> self(this);
  listener_ = group->AddListener([self] {
    if (self) self->CheckEquip();
  });
}

void ItemEquip::CheckEquip() {
  DataIndex* group = dataIndex.get();
  if (!group) return;
  // When the group goes from 2 to 4, member 2 un-equips, member 4 equips and the others do
  // nothing.
  bool mine = group->Index() == index;
  if (mine && !isEquip) {
    isEquip = true;
    Equip();
  } else if (!mine && isEquip) {
    isEquip = false;
    UnEquip();
  }
}

void ItemEquip::ButtonEquip() {
  DataIndex* group = dataIndex.get();
  if (!group) {
    engine::Debug::LogError(gameObject()->name() + " is in no selection group");
    return;
  }
  if (group->Index() == index) return;
  // Listeners run inside SetIndex, so the text has to be in place before it.
  group->valueDisplay = valueDislay;
  group->SetIndex(index);
}

void ItemEquip::ButtonUnEquip(const std::string& /*key*/) {
  DataIndex* group = dataIndex.get();
  if (group && group->Index() == index) group->SetIndex(-1);
}

void ItemEquip::RemoveEquip() {
  if (DataIndex* group = dataIndex.get(); group && listener_) group->RemoveListener(listener_);
  // Ids start at 1, so 0 stands for not joined.
  listener_ = 0;
}

void ItemEquip::OnDestroy() {
  // A group whose member goes is rebuilt by whoever made it: nobody keeps listening.
  if (DataIndex* group = dataIndex.get()) group->RemoveAllListeners();
  listener_ = 0;
}
