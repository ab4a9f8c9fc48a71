/*
 * Turns CSV text into typed values and reports the first fault with its place. A static entry
 * point such as EachRow parses the text, wraps a row in a RowReader that refers to the caller's
 * TableStatus, and passes it to `take`. The typed readers find the cell, parse its text and report
 * trouble through Fail. Once a fault is held, required reads return defaults for the rest of the
 * row, so a callback should check ok() before it stores what it read.
 */
#include "gamedata/RowReader.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

std::string_view RowReader::Trim(std::string_view s) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

std::string RowReader::Quote(std::string_view text) {
  // A cell may hold anything a file does; a message shows only its start.
  constexpr size_t kShown = 120;
  std::string out;
  out += '"';
  // A text of 120 bytes is shown whole; one of 121 is cut to its first 120 and followed by its
  // full size.
  if (text.size() <= kShown) {
    out += text;
    out += '"';
  } else {
    out += text.substr(0, kShown);
    out += "...\" (" + std::to_string(text.size()) + " bytes)";
  }
  return out;
}

std::vector<std::string_view> RowReader::Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    // For the last piece `at` is npos, and substr cuts the oversized length down to what remains.
    // The result has at least one piece: empty text gives one empty piece, and "a~" split on '~'
    // gives "a" and "".
    parts.push_back(text.substr(start, at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts;
}

std::optional<int> RowReader::ParseInt(std::string_view text) {
  text = Trim(text);
  // from_chars reads a leading minus but not a plus, so one plus is removed first: "+5" gives 5,
  // while "++5" still fails.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The end check refuses trailing characters: "12a" stops at the 'a' and gives nothing instead of
  // 12. A number too large for int sets `ec` and gives nothing as well.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<float> RowReader::ParseFloat(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  float v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars also accepts words such as "inf" and "nan", so the finite test is what keeps them
  // out of the tables.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

std::optional<bool> RowReader::ParseBool(std::string_view text) {
  text = Trim(text);
  // Only `a` is lowered, so `word` must be passed in lower case. The cast to unsigned char matters
  // because tolower is undefined for negative char values.
  auto same = [](std::string_view a, std::string_view word) {
    if (a.size() != word.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(a[i])) != word[i]) return false;
    return true;
  };
  if (same(text, "true")) return true;
  if (same(text, "false")) return false;
  return std::nullopt;
}

void RowReader::Fail(const std::string& column, std::string message) {
  // The first fault wins. Later ones in the same row are dropped, so the report points at the
  // earliest cause.
  if (!status_.ok()) return;
  const CsvCell* cell = row_.Find(column);
  // A cell the line lacks is blamed on the place it should have been.
  const int at = cell ? cell->column : row_.HeaderColumn(column);
  status_ = TableStatus::Fail(row_.line, at, std::move(message));
}

// Gives null when a fault is already held, even if the cell exists, which is how the typed readers
// skip work and return their defaults. A null result therefore means that a fault is recorded, by
// this call or an earlier one.
const CsvCell* RowReader::Required(const std::string& column) {
  if (!status_.ok()) return nullptr;
  const CsvCell* cell = row_.Find(column);
  if (cell) return cell;
  if (row_.header && row_.HeaderColumn(column) == 0)
    // The header is at fault, not this line.
    status_ = TableStatus::Fail(1, static_cast<int>(row_.header->size()) + 1,
                                "the header has no column \"" + column + "\"");
  else
    Fail(column, "missing value in column \"" + column + "\"");
  return nullptr;
}

int RowReader::Int(const std::string& column) {
  const CsvCell* cell = Required(column);
  if (!cell) return 0;
  if (auto v = ParseInt(cell->text)) return *v;
  Fail(column, Quote(cell->text) + " in column \"" + column + "\" is not an integer");
  return 0;
}

float RowReader::Float(const std::string& column) {
  const CsvCell* cell = Required(column);
  if (!cell) return 0;
  if (auto v = ParseFloat(cell->text)) return *v;
  Fail(column, Quote(cell->text) + " in column \"" + column + "\" is not a number");
  return 0;
}

bool RowReader::Bool(const std::string& column) {
  const CsvCell* cell = Required(column);
  if (!cell) return false;
  if (auto v = ParseBool(cell->text)) return *v;
  Fail(column, Quote(cell->text) + " in column \"" + column + "\" is not true or false");
  return false;
}

std::string RowReader::Text(const std::string& column) {
  const CsvCell* cell = Required(column);
  return cell ? cell->text : std::string();
}

Item RowReader::ItemCell(const std::string& column) {
  const CsvCell* cell = Required(column);
  if (!cell) return {};
  if (auto item = Item::Parse(cell->text)) return *item;
  Fail(column, Quote(cell->text) + " in column \"" + column + "\" is not an item (Type:id:amount)");
  return {};
}

int RowReader::IntOr(const std::string& column, int fallback) {
  const CsvCell* cell = row_.Find(column);
  // Blank is tested before parsing, because ParseInt refuses empty text and would turn an omitted
  // optional value into a fault.
  if (!cell || Trim(cell->text).empty()) return fallback;
  if (auto v = ParseInt(cell->text)) return *v;
  // An optional column may be left out or blank, but what it holds must read.
  Fail(column, Quote(cell->text) + " in column \"" + column + "\" is not an integer");
  return fallback;
}

float RowReader::FloatOr(const std::string& column, float fallback) {
  const CsvCell* cell = row_.Find(column);
  if (!cell || Trim(cell->text).empty()) return fallback;
  if (auto v = ParseFloat(cell->text)) return *v;
  Fail(column, Quote(cell->text) + " in column \"" + column + "\" is not a number");
  return fallback;
}

std::string RowReader::TextOr(const std::string& column, std::string fallback) const {
  const CsvCell* cell = row_.Find(column);
  return cell ? cell->text : std::move(fallback);
}

namespace {

bool EndsWithLineBreak(std::string_view text) {
  return !text.empty() && (text.back() == '\n' || text.back() == '\r');
}

// A last line that has no line break and fewer fields than the header is a table cut
// short, not a row that leaves its optional columns out.
bool CutShort(const CsvRow& row, std::string_view text, TableStatus& status) {
  // A closing line break shows that the last line was written to its end, so its missing fields
  // count as omitted optional columns.
  if (EndsWithLineBreak(text)) return false;
  if (row.line != static_cast<int>(CSVReader::SplitLines(text).size())) return false;
  if (!row.header || row.fieldCount >= static_cast<int>(row.header->size())) return false;
  // With five header names and three fields on an unterminated last line, the fault is placed at
  // column 4, the first field that is missing.
  status = TableStatus::Fail(row.line, row.fieldCount + 1,
                             "the line has " + std::to_string(row.fieldCount) + " of the " +
                                 std::to_string(row.header->size()) +
                                 " fields the header names (is the table cut short?)");
  return true;
}

// Where a table without data rows needed its first one.
TableStatus NoRows(std::string_view text) {
  if (RowReader::Trim(text).empty()) return TableStatus::Fail(1, 1, "the table is empty");
  const int lines = static_cast<int>(CSVReader::SplitLines(text).size());
  return TableStatus::Fail(std::max(1, EndsWithLineBreak(text) ? lines : lines + 1), 1,
                           "the table has no data row");
}

TableStatus EachOf(const std::vector<CsvRow>& rows, std::string_view text,
                   const RowReader::Take& take) {
  TableStatus status;
  for (size_t i = 0; i < rows.size(); ++i) {
    // The test runs before `take`, so a truncated last row does not reach the caller's data.
    if (i + 1 == rows.size() && CutShort(rows[i], text, status)) break;
    RowReader r(rows[i], status);
    take(r);
    if (!status.ok()) break;
  }
  return status;
}

}  // namespace

// Text without data rows succeeds here without `take` being called; EachRequiredRow is the variant
// that refuses it.
TableStatus RowReader::EachRow(std::string_view text, const Take& take) {
  return EachOf(CSVReader::Read(text), text, take);
}

TableStatus RowReader::EachRequiredRow(std::string_view text, const Take& take) {
  const auto rows = CSVReader::Read(text);
  if (rows.empty()) return NoRows(text);
  return EachOf(rows, text, take);
}

TableStatus RowReader::FirstRow(std::string_view text, const Take& take) {
  const auto rows = CSVReader::Read(text);
  if (rows.empty()) return NoRows(text);
  TableStatus status;
  // CutShort compares line numbers itself, so this has an effect only when the first data row is
  // also the last line of the text.
  if (CutShort(rows.front(), text, status)) return status;
  RowReader r(rows.front(), status);
  take(r);
  return status;
}

TableStatus RowReader::RequireRows(std::string_view text) {
  return CSVReader::Read(text).empty() ? NoRows(text) : TableStatus::Ok();
}
