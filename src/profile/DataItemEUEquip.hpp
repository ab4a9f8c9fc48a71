#pragma once

/// Equipment slot kind. Values are stored, keep them stable.
enum class EquipmentType : int {
  Weapon = 0,
  Helm = 1,
  Armor = 2,
  Boots = 3,
  Amulet = 4,
  Ring = 5,
  Wing = 6,
  None = 1000
};

/// One equipment record of a hero.
struct DataItemEUEquip {
  EquipmentType typeItem = EquipmentType::Weapon;
  int id = 0;
  int level = 0;

  void SetInfoItem(EquipmentType type, int heroId, int lv) {
    typeItem = type;
    id = heroId;
    level = lv;
  }

  template <class V>
  void Fields(V& v) {
    v("typeItem", typeItem);
    v("id", id);
    v("level", level);
  }
};
