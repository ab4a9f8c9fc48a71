/*
 * Reads comma-separated tables whose first line names the columns. Read returns one record per
 * line and ReadPro one list of values per column; both cut the text with SplitLines and
 * SplitFields and pass each value, but not the header names, through CleanValue. The file versions
 * call LoadText first and parse only when it succeeds.
 */
#include "gamedata/CSVReader.hpp"

#include <fstream>
#include <sstream>

// The views point into `text`, which must outlive them. A final line break yields an extra empty
// line, and an empty text yields one empty line.
std::vector<std::string_view> CSVReader::SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    lines.push_back(text.substr(start, i - start));
    // A two-character break in either order counts once, while "\n\n" stays two breaks with an
    // empty line between.
    const bool pair = i + 1 < text.size() &&
                      ((c == '\r' && text[i + 1] == '\n') || (c == '\n' && text[i + 1] == '\r'));
    i += pair ? 2 : 1;
    start = i;
  }
  lines.push_back(text.substr(start));
  return lines;
}

std::vector<std::string_view> CSVReader::SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  while (true) {
    const size_t sep = line.find(',', start);
    // On the last field sep is npos, and substr limits the oversized length to the end of the
    // line.
    fields.push_back(line.substr(start, sep - start));
    if (sep == std::string_view::npos) break;
    start = sep + 1;
  }
  return fields;
}

std::string CSVReader::CleanValue(std::string_view field) {
  while (!field.empty() && field.front() == TRIM_CHARS) field.remove_prefix(1);
  while (!field.empty() && field.back() == TRIM_CHARS) field.remove_suffix(1);
  // SplitFields cuts at every ',', so a value that needs one carries the `comma` character
  // instead. It can be turned back only here, after the split.
  std::string out(field);
  for (char& c : out)
    if (c == comma) c = ',';
  return out;
}

std::vector<CsvRow> CSVReader::Read(std::string_view text) {
  std::vector<CsvRow> rows;
  const auto lines = SplitLines(text);
  if (lines.size() <= 1) return rows;
  auto names = std::make_shared<std::vector<std::string>>();
  for (auto name : SplitFields(lines[0])) names->emplace_back(name);
  const std::vector<std::string>& header = *names;
  rows.reserve(lines.size() - 1);
  for (size_t i = 1; i < lines.size(); ++i) {
    const auto fields = SplitFields(lines[i]);
    // A line whose first field is empty is skipped, blank lines included, but still counts in the
    // line numbers: the first line after the header is 2.
    if (fields.empty() || fields[0].empty()) continue;
    CsvRow row;
    row.line = static_cast<int>(i) + 1;
    row.fieldCount = static_cast<int>(fields.size());
    row.header = names;
    // Missing fields get no cell, and surplus ones are dropped, though fieldCount still includes
    // them.
    const size_t n = std::min(header.size(), fields.size());
    for (size_t j = 0; j < n; ++j)
      row.cells[header[j]] = CsvCell{CleanValue(fields[j]), static_cast<int>(j) + 1};
    rows.push_back(std::move(row));
  }
  return rows;
}

TableStatus CSVReader::ReadPro(std::string_view text, CsvColumns& out) {
  out.clear();
  const auto lines = SplitLines(text);
  if (lines.size() <= 1) return TableStatus::Ok();
  std::vector<std::string> header;
  for (auto name : SplitFields(lines[0])) {
    header.emplace_back(name);
    // Creates the column even if no line has a value for it.
    if (!name.empty()) out.try_emplace(std::string(name));
  }
  for (size_t i = 1; i < lines.size(); ++i) {
    const auto fields = SplitFields(lines[i]);
    // A short line adds nothing to the columns it does not reach, so lists can differ in length.
    const size_t n = std::min(header.size(), fields.size());
    for (size_t j = 0; j < n; ++j) {
      if (header[j].empty())
        return TableStatus::Fail(static_cast<int>(i) + 1, static_cast<int>(j) + 1,
                                 "value under a header cell that has no name");
      out[header[j]].push_back(CleanValue(fields[j]));
    }
  }
  return TableStatus::Ok();
}

TableStatus CSVReader::LoadText(const std::filesystem::path& file, std::string& text) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec))
    return TableStatus::Fail(0, 0, "is a folder, not a table file");
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  // If the size cannot be read, this limit is skipped and opening the file decides.
  if (!ec && size > kMaxTableBytes)
    return TableStatus::Fail(0, 0,
                             "is " + std::to_string(size) + " bytes; a table may have at most " +
                                 std::to_string(kMaxTableBytes) + " bytes");
  std::ifstream in(file, std::ios::binary);
  if (!in) return TableStatus::Fail(0, 0, "cannot open the table file");
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = std::move(buffer).str();
  // Spreadsheet exports often start with a byte order mark; it would rename the first column.
  if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  return TableStatus::Ok();
}

TableStatus CSVReader::ReadFile(const std::filesystem::path& file, std::vector<CsvRow>& rows) {
  std::string text;
  TableStatus status = LoadText(file, text);
  // On failure `rows` keeps its earlier content.
  if (status.ok()) rows = Read(text);
  return status;
}

TableStatus CSVReader::ReadProFile(const std::filesystem::path& file, CsvColumns& out) {
  std::string text;
  TableStatus status = LoadText(file, text);
  if (status.ok()) status = ReadPro(text, out);
  return status;
}
