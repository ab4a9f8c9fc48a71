#pragma once
#include <string_view>
#include <vector>

#include "gamedata/DataObject.hpp"
#include "gamedata/TableError.hpp"

/// The enemy catalogue: which template, name and portrait each enemy id uses.
struct EnemyCollection {
  std::vector<DataObject> enemyPrefabList;

  /// The entry at position `enemyID`; the first entry for a position outside the list; null
  /// when the list is empty.
  const DataObject* GetEnemyData(int enemyID) const;
  /// The first entry whose `enemyID` equals `enemyID`, or null. The battle finds its
  /// enemies this way.
  const DataObject* FindEnemyById(int enemyID) const;
  int Count() const { return static_cast<int>(enemyPrefabList.size()); }

  /// Replaces the list with one entry per row: "id" and "name" (required), "class"
  /// ("Enemy" when absent or empty), "look" (the figure; the id when the column is absent),
  /// "fireArrows" (true or false; false when absent), "template" and "avatar" (empty when
  /// absent).
  TableStatus LoadData(std::string_view text);
};
