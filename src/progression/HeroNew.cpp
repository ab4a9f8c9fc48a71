/*
 * Reads and serves a hero's stats by level. Rows carry no level number, so a record's level is its
 * position in the table.
 */
#include "progression/HeroNew.hpp"

#include "gamedata/RowReader.hpp"

const DataLevel& HeroNew::GetDataLevel(int level) const {
  // Static, so the returned reference outlives the call. References into the table itself end when
  // LoadDataPlayer refills it.
  static const DataLevel kEmpty;
  if (_listDataLevel.empty()) return kEmpty;
  if (level < 0 || level >= static_cast<int>(_listDataLevel.size())) return _listDataLevel[0];
  return _listDataLevel[level];
}

TableStatus HeroNew::LoadDataPlayer(std::string_view text) {
  _listDataLevel.clear();
  return RowReader::EachRow(text, [this](RowReader& r) {
    DataLevel d;
    d.NextExp = r.FloatOr("exp", 0);
    d.Attack = r.FloatOr("dame", 0);
    d.HpMax = r.FloatOr("hp", 0);
    d.Crit = r.FloatOr("critDame", 0);
    d.CritRate = r.FloatOr("critChance", 0);
    d.SpeedAttack = r.FloatOr("attackSpeed", 0);
    d.MaxStamina = r.IntOr("maxStaminaIncrease", 0);
    d.ItemUpgrade = r.ItemCell("itemUpgrade");
    // A row with an error is not stored; the optional columns fall back to 0 beforehand.
    if (r.ok()) _listDataLevel.push_back(d);
  });
}
