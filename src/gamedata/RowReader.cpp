#include "gamedata/RowReader.hpp"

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
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  out += text;
  out += '"';
  return out;
}

std::vector<std::string_view> RowReader::Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts;
}

std::optional<int> RowReader::ParseInt(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<float> RowReader::ParseFloat(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  float v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

std::optional<bool> RowReader::ParseBool(std::string_view text) {
  text = Trim(text);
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
  if (!status_.ok()) return;
  const CsvCell* cell = row_.Find(column);
  status_ = TableStatus::Fail(row_.line, cell ? cell->column : 0, std::move(message));
}

const CsvCell* RowReader::Required(const std::string& column) {
  if (!status_.ok()) return nullptr;
  const CsvCell* cell = row_.Find(column);
  if (!cell) Fail(column, "missing value in column \"" + column + "\"");
  return cell;
}

int RowReader::Int(const std::string& column) {
  const CsvCell* cell = Required(column);
  if (!cell) return 0;
  if (auto v = ParseInt(cell->text)) return *v;
  Fail(column, "\"" + cell->text + "\" in column \"" + column + "\" is not an integer");
  return 0;
}

float RowReader::Float(const std::string& column) {
  const CsvCell* cell = Required(column);
  if (!cell) return 0;
  if (auto v = ParseFloat(cell->text)) return *v;
  Fail(column, "\"" + cell->text + "\" in column \"" + column + "\" is not a number");
  return 0;
}

bool RowReader::Bool(const std::string& column) {
  const CsvCell* cell = Required(column);
  if (!cell) return false;
  if (auto v = ParseBool(cell->text)) return *v;
  Fail(column, "\"" + cell->text + "\" in column \"" + column + "\" is not true or false");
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
  Fail(column,
       "\"" + cell->text + "\" in column \"" + column + "\" is not an item (Type:id:amount)");
  return {};
}

int RowReader::IntOr(const std::string& column, int fallback) const {
  const CsvCell* cell = row_.Find(column);
  if (!cell) return fallback;
  return ParseInt(cell->text).value_or(fallback);
}

float RowReader::FloatOr(const std::string& column, float fallback) const {
  const CsvCell* cell = row_.Find(column);
  if (!cell) return fallback;
  return ParseFloat(cell->text).value_or(fallback);
}

std::string RowReader::TextOr(const std::string& column, std::string fallback) const {
  const CsvCell* cell = row_.Find(column);
  return cell ? cell->text : std::move(fallback);
}

TableStatus RowReader::EachRow(std::string_view text, const Take& take) {
  TableStatus status;
  for (const CsvRow& row : CSVReader::Read(text)) {
    RowReader r(row, status);
    take(r);
    if (!status.ok()) break;
  }
  return status;
}

TableStatus RowReader::FirstRow(std::string_view text, const Take& take) {
  const auto rows = CSVReader::Read(text);
  if (rows.empty()) return TableStatus::Fail(0, 0, "the table has no data row");
  TableStatus status;
  RowReader r(rows.front(), status);
  take(r);
  return status;
}
