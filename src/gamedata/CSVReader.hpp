#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gamedata/TableError.hpp"

/// One cleaned value of a row and the column it came from (1-based).
struct CsvCell {
  std::string text;
  int column = 0;
};

/// One data line of a table: values by column name, plus the line it came from (1-based).
struct CsvRow {
  int line = 0;
  std::unordered_map<std::string, CsvCell> cells;
  int fieldCount = 0;  // fields on the line (extra ones included)
  /// The table's column names, shared by its rows.
  std::shared_ptr<const std::vector<std::string>> header;

  /// Position (1-based) of `column` in the header, 0 when the header has no such column.
  int HeaderColumn(const std::string& column) const {
    if (!header) return 0;
    for (size_t j = header->size(); j-- > 0;)
      if ((*header)[j] == column) return static_cast<int>(j) + 1;
    return 0;
  }

  const CsvCell* Find(const std::string& column) const {
    auto it = cells.find(column);
    return it == cells.end() ? nullptr : &it->second;
  }
  bool Has(const std::string& column) const { return cells.count(column) != 0; }
};

/// Values of a table by column, in line order.
using CsvColumns = std::unordered_map<std::string, std::vector<std::string>>;

/// Reader of the game's table dialect: ',' between fields, no escaping; a value loses every
/// leading and trailing '"', and '|' stands for a comma inside it. A line whose first field is
/// empty is no row.
class CSVReader {
 public:
  static constexpr std::string_view SPLIT_RE = ",";
  static constexpr std::string_view LINE_SPLIT_RE = "\r\n|\n\r|\n|\r";
  static constexpr char TRIM_CHARS = '"';
  static constexpr char comma = '|';

  /// The data lines of a table as rows keyed by the header's names.
  static std::vector<CsvRow> Read(std::string_view text);
  /// Every column's values in line order; a blank line adds one empty value to the first
  /// column. Fails when a line has a value under an empty header cell.
  static TableStatus ReadPro(std::string_view text, CsvColumns& out);

  /// Larger table files are refused: none comes near it, and reading one would stall the start.
  static constexpr std::uintmax_t kMaxTableBytes = 4u << 20;

  /// Loads a table file into `text` (a leading UTF-8 byte order mark is dropped).
  static TableStatus LoadText(const std::filesystem::path& file, std::string& text);
  /// `Read` over a file; a missing file is an error.
  static TableStatus ReadFile(const std::filesystem::path& file, std::vector<CsvRow>& rows);
  /// `ReadPro` over a file; a missing file is an error.
  static TableStatus ReadProFile(const std::filesystem::path& file, CsvColumns& out);

  /// Splits on CR LF, LF CR, LF or CR (tried in that order at each position).
  static std::vector<std::string_view> SplitLines(std::string_view text);
  /// Splits on ','; an empty line gives one empty field.
  static std::vector<std::string_view> SplitFields(std::string_view line);
  /// Strips the quotes at both ends and turns every '|' into ','.
  static std::string CleanValue(std::string_view field);
};
