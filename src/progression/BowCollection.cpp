/*
 * Finds bows by list position or by their bowID field, and merges table rows into the existing
 * list.
 */
#include "progression/BowCollection.hpp"

#include "gamedata/RowReader.hpp"

const BowData* BowCollection::GetBow(int id) const {
  if (_bowList.empty()) return nullptr;
  if (id < 0 || id >= Count()) return &_bowList[0];
  return &_bowList[id];
}

const BowData* BowCollection::FindBowById(int bowId) const {
  for (const BowData& b : _bowList)
    if (b.bowID == bowId) return &b;
  return nullptr;
}

TableStatus BowCollection::LoadDataBow(std::string_view text) {
  size_t index = 0;
  return RowReader::EachRow(text, [this, &index](RowReader& r) {
    const int id = r.Int("bowID");
    std::string name = r.Text("bowName");
    if (!r.ok()) return;
    if (index >= _bowList.size()) _bowList.emplace_back();
    // The index counts accepted rows only, so a rejected row takes no slot. Bows past the last row
    // keep their data.
    BowData& b = _bowList[index++];
    b.bowID = id;
    b.bowName = std::move(name);
    // The current picture is the fallback when the cell is absent.
    b.bowImage = r.TextOr("bowImage", b.bowImage);
    b.bowAvatarOnUI = r.TextOr("bowAvatarOnUI", b.bowAvatarOnUI);
    b.arrowImage = r.TextOr("arrowImage", b.arrowImage);
  });
}
