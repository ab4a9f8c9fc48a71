/*
 * Fills a bow's level records from table rows and looks them up by position, the first row being
 * level 0.
 */
#include "progression/BowData.hpp"

#include "gamedata/RowReader.hpp"

const BowDataLevel& BowData::GetBowDataLevel(int level) const {
  // Static because a reference to it is returned and must outlive the call.
  static const BowDataLevel kEmpty;
  if (_listDataLevel.empty()) return kEmpty;
  if (level < 0 || level >= static_cast<int>(_listDataLevel.size())) return _listDataLevel[0];
  return _listDataLevel[level];
}

TableStatus BowData::LoadDataBowLevel(std::string_view text) {
  _listDataLevel.clear();
  return RowReader::EachRow(text, [this](RowReader& r) {
    // IntOr below would turn a missing value into 0, so absence is reported here first.
    for (const char* column : {"damage", "arrowNumber"})
      if (!r.Has(column)) r.Fail(column, std::string("missing value in column \"") + column + "\"");
    BowDataLevel d;
    d.Damage = r.IntOr("damage", 0);
    d.ArrowNumber = r.IntOr("arrowNumber", 0);
    d.ItemPriceUpgrade = r.ItemCell("itemPriceUpgrade");
    if (r.ok()) _listDataLevel.push_back(d);
  });
}
