/*
 * Holds the CSV reader to the dialect the game tables use. Read gives rows whose cells are looked
 * up by header name and remember their place in the text, while ReadPro gives one list of values
 * per header name. Apart from the two tests on files, text is passed straight in, so expected
 * lines and columns can be counted by eye.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "gamedata/CSVReader.hpp"

namespace {

using Flat = std::vector<std::map<std::string, std::string>>;

// Drops line and column so that whole tables compare with ==. A cell the reader left out stays
// out, which keeps a missing cell distinct from an empty one.
Flat Flatten(const std::vector<CsvRow>& rows) {
  Flat out;
  for (const auto& r : rows) {
    std::map<std::string, std::string> m;
    for (const auto& [k, v] : r.cells) m[k] = v.text;
    out.push_back(m);
  }
  return out;
}

struct DialectCase {
  const char* name;
  std::string text;
  Flat rows;
};

TEST(CSVReader, Dialect) {
  const DialectCase cases[] = {
      {"quotes stripped and bar becomes comma",
       "id,name\n1,\"A|B\"",
       {{{"id", "1"}, {"name", "A,B"}}}},
      {"every leading and trailing quote goes",
       "id,name\n\"\"1\"\",\"\"x\"y\"\"",
       {{{"id", "1"}, {"name", "x\"y"}}}},
      {"CR LF and a final line break", "id,name\r\n1,a\r\n", {{{"id", "1"}, {"name", "a"}}}},
      {"LF CR counts as one break", "id\n\r1\n\r2", {{{"id", "1"}}, {{"id", "2"}}}},
      {"lone CR splits", "id\r1\r2\r", {{{"id", "1"}}, {{"id", "2"}}}},
      {"empty first cell is no row", "id,name\n,text\n2,b", {{{"id", "2"}, {"name", "b"}}}},
      {"blank lines are skipped", "id\n\n\n5\n", {{{"id", "5"}}}},
      {"missing trailing cells are absent", "id,name\n3", {{{"id", "3"}}}},
      {"extra cells are ignored", "id\n1,2,3", {{{"id", "1"}}}},
      {"repeated column keeps the later value", "a,a\n1,2", {{{"a", "2"}}}},
      {"spaces stay", "id, name\n 1 , x ", {{{"id", " 1 "}, {" name", " x "}}}},
      {"header alone has no rows", "id,name\n", {}},
      {"one line has no rows", "id,name", {}},
      {"empty text has no rows", "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Flatten(CSVReader::Read(c.text)), c.rows);
  }
}

TEST(CSVReader, HeaderWithLeadingSpaceIsAnotherColumn) {
  const auto rows = CSVReader::Read(" id\n7");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_FALSE(rows[0].Has("id"));
  EXPECT_TRUE(rows[0].Has(" id"));
}

TEST(CSVReader, RowsKnowTheirLineAndCellsTheirColumn) {
  const auto rows = CSVReader::Read("a,b,c\r\n\r\n1,2,3\r\n,skipped\r\n4,5");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].line, 3);
  EXPECT_EQ(rows[1].line, 5);
  EXPECT_EQ(rows[1].Find("c"), nullptr);
  EXPECT_EQ(rows[1].Find("b")->column, 2);
  // A repeated name points at the column whose value it kept.
  EXPECT_EQ(CSVReader::Read("x,y,x\n1,2,3")[0].Find("x")->column, 3);
}

TEST(CSVReader, ReadProGivesColumns) {
  CsvColumns cols;
  ASSERT_TRUE(CSVReader::ReadPro("id,name,id\n1,\"a|b\",9\n\n2", cols).ok());
  // The repeated header appends to the same list; the blank line adds one empty id.
  EXPECT_EQ(cols["id"], (std::vector<std::string>{"1", "9", "", "2"}));
  // The lists do not line up by index: id has four values and name one, because short lines add
  // nothing to the columns they do not reach.
  EXPECT_EQ(cols["name"], (std::vector<std::string>{"a,b"}));
  EXPECT_EQ(cols.size(), 2u);
}

TEST(CSVReader, ReadProFailsOnValueUnderUnnamedHeader) {
  CsvColumns cols;
  const auto status = CSVReader::ReadPro("id,,name\n1\n2,x,y", cols);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error->line, 3);
  EXPECT_EQ(status.error->column, 2);
  // The 2 was stored before the x beside it failed, so the output holds part of the failing row.
  EXPECT_EQ(cols["id"], (std::vector<std::string>{"1", "2"}));
}

TEST(CSVReader, MissingFileIsAnError) {
  std::vector<CsvRow> rows;
  EXPECT_FALSE(CSVReader::ReadFile("/nonexistent/stairshot/table.csv", rows).ok());
}

TEST(CSVReader, FileWithByteOrderMarkKeepsFirstColumnName) {
  const auto path = std::filesystem::path(testing::TempDir()) / "bom_table.csv";
  {
    // The inner block closes the stream, so the bytes are written out before ReadFile opens the
    // file.
    std::ofstream out(path, std::ios::binary);
    out << "\xEF\xBB\xBFid,name\n1,a\n";
  }
  std::vector<CsvRow> rows;
  ASSERT_TRUE(CSVReader::ReadFile(path, rows).ok());
  ASSERT_EQ(rows.size(), 1u);
  // With the three mark bytes left in, the first header would not equal id.
  EXPECT_TRUE(rows[0].Has("id"));
  std::filesystem::remove(path);
}

}  // namespace
