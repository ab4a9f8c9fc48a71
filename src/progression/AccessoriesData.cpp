/*
 * Parses the accessory and property tables into vectors, with maps from id to vector position for
 * the look-ups. Each reader clears its old data, then fills a local record per row and stores it
 * only if the whole row was read well. Accessories get a second pass for their fragment rates,
 * which needs the full list. The pointers handed out by the look-ups lead into the vectors, so
 * reading a table again invalidates them.
 */
#include "progression/AccessoriesData.hpp"

#include "gamedata/RowReader.hpp"

namespace {

// Ids joined by '~'; empty pieces are skipped.
std::vector<int> ReadIds(RowReader& r, const std::string& column) {
  std::vector<int> ids;
  const std::string cell = r.Text(column);
  for (auto piece : RowReader::Split(cell, '~')) {
    if (RowReader::Trim(piece).empty()) continue;
    if (auto id = RowReader::ParseInt(piece)) {
      ids.push_back(*id);
    } else {
      // The ids gathered so far are still returned, but the row is marked as failed and the caller
      // does not store it.
      r.Fail(column, "\"" + cell + "\" in column \"" + column + "\" is not a list of ids");
      break;
    }
  }
  return ids;
}

}  // namespace

// The map holds positions and not pointers, because the vector may move its elements as it grows.
const AccessoryData* AccessoriesData::FindAccessory(int id) const {
  auto it = _accessoriesDataDict.find(id);
  return it == _accessoriesDataDict.end() ? nullptr : &_accessoriesData[it->second];
}

const PropertyData* AccessoriesData::FindProperty(int id) const {
  auto it = _propertiesDataDict.find(id);
  return it == _propertiesDataDict.end() ? nullptr : &_propertiesData[it->second];
}

TableStatus AccessoriesData::ReadDataAccessories(std::string_view text) {
  _accessoriesData.clear();
  _accessoriesDataDict.clear();
  TableStatus status = RowReader::EachRow(text, [this](RowReader& r) {
    AccessoryData a;
    // Without an "id" the number of accessories stored so far is used, so the first one gets 0.
    // Such an id can collide with an explicit one, which the check below reports.
    a.id = r.Has("id") ? r.Int("id") : static_cast<int>(_accessoriesData.size());
    if (r.ok() && _accessoriesDataDict.count(a.id))
      r.Fail("id", "accessory id " + std::to_string(a.id) + " appears twice");
    a._name = r.TextOr("name");
    a.localizeName = r.TextOr("localizeName");
    a.spriteName = r.TextOr("spriteName");
    a.spineBoneName = r.Text("spineBoneName");
    const int rarity = r.Int("rarity");
    // NormalizeFragmentRates loops over the same range 0 to 3, so a new rarity has to be added in
    // both places.
    if (r.ok() && (rarity < 0 || rarity > 3)) r.Fail("rarity", "rarity must be 0 to 3");
    a.rarity = static_cast<RarityType>(rarity);
    a.listIdsPropertype = ReadIds(r, "listIdsProperty");
    a.heroIDRequired = ReadIds(r, "heroIdRequired");
    a.levelRequired = r.Int("levelRequired");
    // Assigned only when the column is present, so that an absent one keeps the default of
    // AccessoryData.
    if (r.Has("battlePoint")) a.battlePoint = r.Int("battlePoint");
    if (r.Has("battlePointInc")) a.battlePointInc = r.Int("battlePointInc");
    if (r.Has("fragmentRate")) a.fragmentRate = r.Float("fragmentRate");
    if (!r.ok()) return;
    // The size before the push is the position the new entry will get, so this has to stay ahead
    // of push_back.
    _accessoriesDataDict.emplace(a.id, _accessoriesData.size());
    _accessoriesData.push_back(std::move(a));
  });
  // Runs once after all rows, since each share depends on the total of its rarity.
  NormalizeFragmentRates(_accessoriesData);
  return status;
}

TableStatus AccessoriesData::ReadDataProperties(std::string_view text) {
  using namespace Orvant::Stat;
  _propertiesData.clear();
  _propertiesDataDict.clear();
  return RowReader::EachRow(text, [this](RowReader& r) {
    PropertyData p;
    p.id = r.Int("id");
    if (r.ok() && _propertiesDataDict.count(p.id))
      r.Fail("id", "property id " + std::to_string(p.id) + " appears twice");
    p.isNormal = r.Bool("isNormal");
    p.isNormalCustom = r.Bool("customIsNormal");
    p.name = r.TextOr("name");
    p.localize = r.TextOr("localize");
    p.value = r.FloatOr("valueBasic", 0);
    p.valueCustom = r.FloatOr("valueCustom", 0);
    // Each piece is "level:increment"; the increments add up level by level.
    float running = p.value;
    // With valueBasic 10, "1:2~2:3" gives {12, 15}. The base itself is not in the list, and the
    // order of the pieces sets the position, since the part before the colon is not read.
    const std::string detail = r.TextOr("valueIncreaseDetail");
    for (auto piece : RowReader::Split(detail, '~')) {
      if (RowReader::Trim(piece).empty()) continue;
      const auto parts = RowReader::Split(piece, ':');
      const auto inc = parts.size() == 2 ? RowReader::ParseFloat(parts[1]) : std::nullopt;
      if (!inc) {
        r.Fail(
            "valueIncreaseDetail",
            RowReader::Quote(piece) + " in column \"valueIncreaseDetail\" is not level:increment");
        break;
      }
      running += *inc;
      p.valuePerLevel.push_back(running);
    }
    // An unknown or absent stat type becomes None and the row is kept, whereas applyToUnit below
    // has to name a known target.
    p.statType = ParseStatType(r.TextOr("statType")).value_or(StatType::None);
    const std::string apply = r.Text("applyToUnit");
    if (auto target = ParseApplyType(apply)) {
      p.applyToUnit = *target;
    } else if (r.ok()) {
      r.Fail("applyToUnit", "\"" + apply + "\" in column \"applyToUnit\" is not an apply target");
    }
    p.applyToHero = r.IntOr("applyToHero", 0);
    if (!r.ok()) return;
    _propertiesDataDict.emplace(p.id, _propertiesData.size());
    _propertiesData.push_back(std::move(p));
  });
}

void AccessoriesData::NormalizeFragmentRates(std::vector<AccessoryData>& accessories) {
  for (int rarity = 0; rarity <= 3; ++rarity) {
    // The first pass replaces each rate with the running sum within its rarity: 1, 3, 4 become 1,
    // 4, 8.
    float total = 0;
    for (AccessoryData& a : accessories) {
      if (static_cast<int>(a.rarity) != rarity) continue;
      total += a.fragmentRate;
      a.fragmentRate = total;
    }
    // Avoids dividing by zero below when no entry of this rarity has a rate.
    if (total == 0) continue;
    // Scales by 100 / total, so with a total of 8 the sums 1, 4, 8 become 12.5, 50, 100.
    for (AccessoryData& a : accessories)
      if (static_cast<int>(a.rarity) == rarity) a.fragmentRate = 100.f / total * a.fragmentRate;
  }
}
