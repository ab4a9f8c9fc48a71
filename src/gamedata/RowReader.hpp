#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/CSVReader.hpp"
#include "gamedata/TableError.hpp"
#include "profile/Item.hpp"

/// Typed access to the cells of one row. The first fault (a missing required column or a
/// cell that does not parse) is kept with its line and column; later reads return defaults,
/// so an import reads a whole row and then checks `ok()` once. A line with fewer fields
/// than the header is a fault of its own: a table cut short must not pass for a shorter one.
class RowReader {
 public:
  RowReader(const CsvRow& row, TableStatus& status) : row_(row), status_(status) {}

  using Take = std::function<void(RowReader&)>;
  /// Runs `take` on every data row of `text` until one fails; rows before the fault stay.
  static TableStatus EachRow(std::string_view text, const Take& take);
  /// EachRow for a table the game needs: one without data rows is a fault.
  static TableStatus EachRequiredRow(std::string_view text, const Take& take);
  /// Runs `take` on the first data row; a table without one is a fault.
  static TableStatus FirstRow(std::string_view text, const Take& take);
  /// A fault at the line where the first data row should be when `text` has none.
  static TableStatus RequireRows(std::string_view text);

  const CsvRow& row() const { return row_; }
  bool ok() const { return status_.ok(); }
  bool Has(const std::string& column) const { return row_.Has(column); }

  /// Required cells: a missing column or an unparsable value fails the import.
  int Int(const std::string& column);
  float Float(const std::string& column);
  bool Bool(const std::string& column);
  std::string Text(const std::string& column);
  Item ItemCell(const std::string& column);

  /// Optional cells: a missing or blank one gives `fallback`; one that holds something
  /// that does not parse fails the import.
  int IntOr(const std::string& column, int fallback);
  float FloatOr(const std::string& column, float fallback);
  std::string TextOr(const std::string& column, std::string fallback = {}) const;

  /// Records a fault at the cell of `column` (or at the line when the column is absent).
  void Fail(const std::string& column, std::string message);

  /// Plain number parsing: spaces around the digits are allowed, nothing else.
  static std::optional<int> ParseInt(std::string_view text);
  static std::optional<float> ParseFloat(std::string_view text);
  /// The words true or false in any letter case.
  static std::optional<bool> ParseBool(std::string_view text);
  static std::string_view Trim(std::string_view text);
  /// The text in double quotes, for messages.
  static std::string Quote(std::string_view text);
  /// Splits on `separator`; keeps empty pieces.
  static std::vector<std::string_view> Split(std::string_view text, char separator);

 private:
  const CsvCell* Required(const std::string& column);

  const CsvRow& row_;
  TableStatus& status_;
};
