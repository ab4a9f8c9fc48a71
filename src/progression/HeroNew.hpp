#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/TableError.hpp"
#include "progression/DataLevel.hpp"

/// One hero of the catalogue: how it looks and its record for every stored level.
struct HeroNew {
  std::string _name;  // shown as is
  std::string _description;
  std::string bannerAva;              // sprite when selected
  std::string bannerOffAva;           // sprite when not selected
  std::string slotCharImg;            // slot icon sprite
  std::string fullBody;               // template path of the full-body display object
  std::vector<std::string> hairList;  // head template per evolution level
  std::vector<DataLevel> _listDataLevel;

  const std::string& Name() const { return _name; }
  const std::vector<DataLevel>& ListDataLevel() const { return _listDataLevel; }
  /// The record at `level`; record 0 for a level outside the table (an empty record when
  /// the table has none).
  const DataLevel& GetDataLevel(int level) const;

  /// Replaces the level records, one per row: "exp", "dame", "hp", "critDame", "critChance",
  /// "attackSpeed", "maxStaminaIncrease" (each optional, 0 when absent or unreadable) and the
  /// required "itemUpgrade".
  TableStatus LoadDataPlayer(std::string_view text);
};
