/*
 * Loads the hit-zone damage factors row by row and stops at the first fault.
 */
#include "gamedata/StatCollection.hpp"

#include "gamedata/RowReader.hpp"

TableStatus StatCollection::LoadConfigDamage(std::string_view text) {
  TableStatus status;
  for (const CsvRow& row : CSVReader::Read(text)) {
    RowReader r(row, status);
    const float head = r.Float("headDamage");
    const float body = r.Float("bodyDamage");
    const float foot = r.Float("footDamage");
    if (!r.ok()) break;
    // Assigned only after the check, so a failing row changes none of the three.
    headDamagePercent = head;
    bodyDamagePercent = body;
    footDamagePercent = foot;
  }
  return status;
}
