/*
 * Checks the readers for plain comma files, which split text and parse number pairs but leave
 * quotes and bars alone. Bad text gives a zero pair from ReadVector2Int and an empty optional from
 * ReadValRandom.
 */
#include <gtest/gtest.h>

#include "gamedata/ContentReader.hpp"

namespace {

// A lone number fills both halves. A third part is dropped yet must still be a number: 1~2~3 gives
// 1 and 2, 1~2~z gives zeros.
TEST(ContentReader, ReadVector2Int) {
  struct Case {
    const char* text;
    char sep;
    engine::Vector2Int want;
  } cases[] = {
      {"4", '~', {4, 4}},     {"4~9", '~', {4, 9}},   {" 4~9 ", '~', {4, 9}}, {"x~9", '~', {0, 0}},
      {"4~x", '~', {0, 0}},   {"1~2~3", '~', {1, 2}}, {"1~2~z", '~', {0, 0}}, {"", '~', {0, 0}},
      {"-3,7", ',', {-3, 7}}, {"4~9", ',', {0, 0}},   {"2.5", '~', {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ContentReader::ReadVector2Int(c.text, c.sep), c.want);
  }
}

// With three parts the first is taken twice, so 1~2~3 gives 1 and 1.
TEST(ContentReader, ReadValRandom) {
  struct Case {
    const char* text;
    engine::Vector2 want;
  } cases[] = {
      {"1.5", {1.5f, 1.5f}},
      {"1~2", {1, 2}},
      {"1~2~3", {1, 1}},
      {" 0.25~0.75 ", {0.25f, 0.75f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto v = ContentReader::ReadValRandom(c.text);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(*v, c.want);
  }
  for (const char* bad : {"", "a", "1~b", "1~"})
    EXPECT_FALSE(ContentReader::ReadValRandom(bad)) << bad;
}

TEST(ContentReader, PlainCommaReader) {
  const auto lines = ContentReader::ReadLineContent("a,b\r\nc\n");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "a,b\r");  // only LF splits
  EXPECT_EQ(lines[2], "");
  // Trimming is done on the line, not the cell: the outer spaces and the CR go, the space before 3
  // stays.
  const auto vals = ContentReader::ReadValInContent("  1,\"2|x\", 3 \r");
  EXPECT_EQ(vals, (std::vector<std::string_view>{"1", "\"2|x\"", " 3"}));
}

}  // namespace
