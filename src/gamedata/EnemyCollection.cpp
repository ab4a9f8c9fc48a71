/*
 * Holds the enemy catalogue, with one look-up by list position and one by the id written in the
 * table. The two agree only while ids run 0, 1, 2 in row order.
 */
#include "gamedata/EnemyCollection.hpp"

#include "gamedata/RowReader.hpp"

const DataObject* EnemyCollection::GetEnemyData(int enemyID) const {
  if (enemyPrefabList.empty()) return nullptr;
  if (enemyID < 0 || enemyID >= Count()) return &enemyPrefabList.front();
  return &enemyPrefabList[enemyID];
}

const DataObject* EnemyCollection::FindEnemyById(int enemyID) const {
  // Entries are searched from the front, so of two with the same id the later one is never found.
  // LoadData lets such repeats in.
  for (const DataObject& e : enemyPrefabList)
    if (e.enemyID == enemyID) return &e;
  return nullptr;
}

TableStatus EnemyCollection::LoadData(std::string_view text) {
  std::vector<DataObject> list;
  TableStatus status = RowReader::EachRow(text, [&list](RowReader& r) {
    DataObject e;
    e.enemyID = r.Int("id");
    e.name = r.Text("name");
    e.className = r.TextOr("class");
    if (e.className.empty()) e.className = "Enemy";
    // Without a look column each enemy is drawn as the figure of its own id.
    e.look = r.Has("look") ? r.Int("look") : e.enemyID;
    e.fireArrows = r.Has("fireArrows") && r.Bool("fireArrows");
    e.enemyTemplate = r.TextOr("template");
    e.avatar = r.TextOr("avatar");
    if (r.ok()) list.push_back(std::move(e));
  });
  // Swapped in only after a full read, so a faulty table leaves the old list.
  if (status.ok()) enemyPrefabList = std::move(list);
  return status;
}
