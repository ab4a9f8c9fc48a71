/*
 * Formats a load fault as text; a column without a known line is left out.
 */
#include "gamedata/TableError.hpp"

std::string TableError::ToString() const {
  std::string out = file.empty() ? std::string("<table>") : file;
  if (line > 0) {
    out += ':' + std::to_string(line);
    if (column > 0) out += ':' + std::to_string(column);
  }
  out += ": ";
  out += message;
  return out;
}
