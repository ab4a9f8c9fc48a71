/*
 * Reads one enemy kind's level table, where the row order gives the level: the first data row is
 * level 0. Rows gather in a local state that replaces `dataState` only when the whole text was
 * read without a fault.
 */
#include "gamedata/DataLevelConfig.hpp"

#include <string>

#include "gamedata/ContentReader.hpp"
#include "gamedata/RowReader.hpp"

namespace {

// Present but lenient: the column must be there, an unreadable value counts as 0.
float LenientFloat(RowReader& r, const std::string& column) {
  if (!r.Has(column)) {
    r.Fail(column, "missing value in column \"" + column + "\"");
    // This 0 never reaches the table, because a failed row is not stored.
    return 0;
  }
  return r.FloatOr(column, 0);
}

}  // namespace

const std::vector<DataLevelEnemyElement>* DataLevelConfig::Levels() const {
  return dataState.empty() ? nullptr : &dataState.front().dataLevel;
}

int DataLevelConfig::LastLevel() const {
  const auto* levels = Levels();
  // Three rows give 2; with no state or no rows the result is -1, which callers test before
  // indexing.
  return levels ? static_cast<int>(levels->size()) - 1 : -1;
}

TableStatus DataLevelConfig::LoadDataLevel(std::string_view text) {
  DataStateConfig state;
  TableStatus status = RowReader::EachRow(text, [&state](RowReader& r) {
    // ItemDrop has no column here and keeps its default of 0.
    DataLevelEnemyElement e;
    e.Attack = LenientFloat(r, "dame");
    e.HpMax = LenientFloat(r, "hp");
    e.Crit = LenientFloat(r, "critDame");
    e.CritRate = LenientFloat(r, "critChance");
    e.AccuracyRate = LenientFloat(r, "accuracyRate");
    e.HeadShotRate = LenientFloat(r, "headshotRate");
    const std::string rate = r.Text("attackRate");
    if (r.ok()) {
      if (auto v = ContentReader::ReadValRandom(rate))
        e.AttackRate = *v;
      else
        r.Fail("attackRate", "\"" + rate + "\" in column \"attackRate\" is not a number or a~b");
    }
    if (r.ok()) state.dataLevel.push_back(e);
  });
  if (status.ok()) dataState = {std::move(state)};
  return status;
}
