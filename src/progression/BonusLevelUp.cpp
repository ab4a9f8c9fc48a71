/*
 * Stores a row's two gift numbers together, and only when both were read without error.
 */
#include "progression/BonusLevelUp.hpp"

#include "gamedata/RowReader.hpp"

TableStatus BonusLevelUp::LoadData(std::string_view text) {
  return RowReader::EachRow(text, [this](RowReader& r) {
    const int g = r.Int("soul");
    const int s = r.Int("stamina");
    if (!r.ok()) return;
    gem = g;
    stamina = s;
  });
}
