#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "ui/DataIndex.hpp"

/// A member of a selection group (DataIndex) at position `index`. It is equipped while the
/// group's index is its own; subclasses show that through Equip, UnEquip and Normal.
class ItemEquip : public engine::Component {
 public:
  engine::Ref<DataIndex> dataIndex;
  int index = 0;
  bool isEquip = false;
  /// What the member hands the group when chosen.
  std::string valueDislay;

  virtual void Equip() {}
  virtual void UnEquip() {}
  virtual void Normal() {}

  /// Joins the group at `position`: Normal, then Equip when the group already points here;
  /// from then on follows the group's changes.
  void InitEquip(DataIndex* group, int position);
  /// Equips or un-equips after the group changed.
  void CheckEquip();
  /// Chooses this member (a tap on it).
  void ButtonEquip();
  /// Clears the group's choice when it is this member.
  void ButtonUnEquip(const std::string& key = {});
  /// Stops following the group.
  void RemoveEquip();
  bool joined() const { return listener_ != 0 && dataIndex; }

  void OnDestroy() override;

 private:
  int listener_ = 0;
};
