/*
 * Looks up accessories and properties with an empty record as fallback, and turns table cells into
 * lists of items. The list readers share ReadPieces and differ in which columns they read and in
 * the form of a piece. Errors are left in the row, so a caller has to check row.ok() before using
 * a list, which may hold the pieces read before the bad one.
 */
#include "progression/AccessoriesHelper.hpp"

namespace {

// Reads every non-empty '~' piece of a cell with `parse`; the first bad piece fails the row.
template <class T, class Parse>
void ReadPieces(RowReader& row, const std::string& column, const std::string& cell,
                const char* what, Parse parse, std::vector<T>& out) {
  for (auto piece : RowReader::Split(cell, '~')) {
    if (RowReader::Trim(piece).empty()) continue;
    if (auto item = parse(piece)) {
      out.push_back(*item);
    } else {
      row.Fail(column, RowReader::Quote(piece) + " in column " + RowReader::Quote(column) +
                           " is not " + what);
      return;
    }
  }
}

}  // namespace

// An unknown id gives a shared empty record instead of null. It is static, so the reference
// outlives the call; a reference to a found accessory lasts only until the accessories are read
// again.
const AccessoryData& AccessoriesHelper::GetAccessoryData(const AccessoriesData& data, int id) {
  static const AccessoryData kEmpty;
  const AccessoryData* a = data.FindAccessory(id);
  return a ? *a : kEmpty;
}

const PropertyData& AccessoriesHelper::GetPropertyData(const AccessoriesData& data, int id) {
  static const PropertyData kEmpty;
  const PropertyData* p = data.FindProperty(id);
  return p ? *p : kEmpty;
}

std::vector<Item> AccessoriesHelper::GetListItemFromDictionary(TypeResources type, RowReader& row,
                                                               const std::string& key) {
  std::vector<Item> items;
  // An absent column is allowed and gives an empty list. This check also has to come before the
  // Find below, whose result is dereferenced.
  if (!row.ok() || !row.Has(key)) return items;
  auto parse = [type](std::string_view piece) -> std::optional<Item> {
    const auto parts = RowReader::Split(piece, ':');
    // Exactly two parts are needed: "5:10" becomes id 5 with amount 10, while "5" or "5:10:1"
    // fails the row.
    if (parts.size() != 2) return std::nullopt;
    const auto id = RowReader::ParseInt(parts[0]);
    const auto amount = RowReader::ParseInt(parts[1]);
    if (!id || !amount) return std::nullopt;
    return Item(type, *id, *amount);
  };
  ReadPieces(row, key, row.row().Find(key)->text, "id:amount", parse, items);
  return items;
}

std::vector<Item> AccessoriesHelper::GetListItemFromDictionary(RowReader& row,
                                                               const std::string& key) {
  std::vector<Item> items;
  const std::string cell = row.Text(key);
  // Reading the cell may itself have failed the row, and then there is nothing to parse.
  if (!row.ok()) return items;
  ReadPieces(row, key, cell, "an item (Type:id:amount)", &Item::Parse, items);
  return items;
}

std::vector<Item> AccessoriesHelper::GetListItemFromDictionary(const std::string& csvname,
                                                               RowReader& row,
                                                               const std::string& keyDict) {
  std::vector<Item> items;
  // Tries keyDict followed by 0, 1, 2 and so on below NUMBERED_COLUMNS. A missing or empty column
  // is skipped and does not end the search, so gaps in the numbering are fine, but a failed row
  // stops it.
  for (int i = 0; i < NUMBERED_COLUMNS && row.ok(); ++i) {
    const std::string column = keyDict + std::to_string(i);
    const CsvCell* cell = row.row().Find(column);
    if (!cell || cell->text.empty()) continue;
    // The joined message is a temporary that lives until the call returns, which is enough because
    // ReadPieces does not keep the pointer.
    ReadPieces(row, column, cell->text, ("an item of " + csvname).c_str(), &Item::Parse, items);
  }
  return items;
}

// Works like the numbered reader above, with the fixed prefix "rewardRange_" and ItemRange pieces.
// Items come out in column order, those of rewardRange_0 before those of rewardRange_1.
std::vector<ItemRange> AccessoriesHelper::GetListItemRangeFromDictionary(const std::string& csvname,
                                                                         RowReader& row) {
  std::vector<ItemRange> items;
  for (int i = 0; i < NUMBERED_COLUMNS && row.ok(); ++i) {
    const std::string column = "rewardRange_" + std::to_string(i);
    const CsvCell* cell = row.row().Find(column);
    if (!cell || cell->text.empty()) continue;
    ReadPieces(row, column, cell->text, ("a range item of " + csvname).c_str(), &ItemRange::Parse,
               items);
  }
  return items;
}
