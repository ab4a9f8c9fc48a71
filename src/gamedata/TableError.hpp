#pragma once
#include <optional>
#include <string>

/// Where and why a game table failed to load. Lines and columns count from 1; 0 = not known.
struct TableError {
  std::string file;
  int line = 0;
  int column = 0;
  std::string message;

  /// "file:line:column: message", leaving out the parts that are not known.
  std::string ToString() const;
};

/// Outcome of an import: no error means every row was taken.
struct TableStatus {
  std::optional<TableError> error;

  bool ok() const { return !error.has_value(); }
  static TableStatus Ok() { return {}; }
  static TableStatus Fail(int line, int column, std::string message) {
    return {TableError{{}, line, column, std::move(message)}};
  }
};
