/*
 * Follows rich text from markup to placed pieces. RichText::Parse flattens nested tags into a list
 * of runs, each carrying the full style in force at its place, and RichText::Arrange sets those
 * runs into lines of positioned pieces. The parsing tests compare runs directly or through
 * PlainText and need no font. The layout tests measure real text, so their fixture starts SDL_ttf
 * first.
 */
#include "engine/render/RichText.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

using namespace engine;

namespace {

using Kind = RichRun::Kind;

// A run with only its text set. Comparing a whole run with it also proves that no colour, size or
// weight leaked in from a neighbouring tag.
RichRun Text(std::string t) {
  RichRun r;
  r.text = std::move(t);
  return r;
}

TEST(RichTextParse, NestedTagsStackAndUnwind) {
  // Every tag, opening or closing, ends the current run, which gives a, b, c, d, e, f. After
  // </size> the run "e" is back to size 0, meaning no size was asked for, but it is still bold
  // because <b> is still open.
  auto runs = RichText::Parse("a<color=red>b<b>c<size=50>d</size>e</b></color>f");
  ASSERT_EQ(runs.size(), 6u);
  EXPECT_EQ(runs[0], Text("a"));
  EXPECT_EQ(runs[1].text, "b");
  EXPECT_EQ(runs[1].color, Color(1, 0, 0, 1));
  EXPECT_FALSE(runs[1].bold);
  EXPECT_EQ(runs[2].text, "c");
  EXPECT_TRUE(runs[2].bold);
  EXPECT_EQ(runs[2].color, Color(1, 0, 0, 1));
  EXPECT_EQ(runs[3].text, "d");
  EXPECT_EQ(runs[3].size, 50);
  EXPECT_TRUE(runs[3].bold);
  EXPECT_EQ(runs[4].text, "e");
  EXPECT_EQ(runs[4].size, 0);
  EXPECT_TRUE(runs[4].bold);
  EXPECT_EQ(runs[5], Text("f"));
}

TEST(RichTextParse, InnerColourWinsAndOuterComesBack) {
  auto runs = RichText::Parse("<color=#112233>x<color=#44556680>y</color>z</color>");
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].color, Color::FromBytes(0x11, 0x22, 0x33));
  EXPECT_EQ(runs[1].color, Color::FromBytes(0x44, 0x55, 0x66, 0x80));
  EXPECT_EQ(runs[2].color, Color::FromBytes(0x11, 0x22, 0x33));
}

// When ok is false the parser must return nothing, and expected is not looked at.
struct ColorCase {
  const char* text;
  bool ok;
  Color expected;
};

TEST(RichTextParse, ColourForms) {
  // In the three-digit form each digit is doubled, so #f80 is FF 88 00, or 255, 136, 0. Eight
  // digits add alpha, names ignore case, and quotes round a value are dropped. A wrong digit
  // count, a digit that is not hex, or a name that only begins like a known one is refused.
  const ColorCase cases[] = {
      {"#FF8000", true, Color::FromBytes(255, 128, 0)},
      {"#ff800040", true, Color::FromBytes(255, 128, 0, 64)},
      {"#f80", true, Color::FromBytes(255, 136, 0)},
      {"red", true, Color::FromBytes(255, 0, 0)},
      {"Orange", true, Color::FromBytes(255, 165, 0)},
      {"\"lime\"", true, Color::FromBytes(0, 255, 0)},
      {"#12345", false, {}},
      {"#GGHHII", false, {}},
      {"reddish", false, {}},
      {"", false, {}},
  };
  for (const auto& c : cases) {
    auto got = RichText::ParseColor(c.text);
    EXPECT_EQ(got.has_value(), c.ok) << c.text;
    // EXPECT does not stop the test, so the value is read only if there is one.
    if (c.ok && got) {
      EXPECT_EQ(*got, c.expected) << c.text;
    }
  }
}

TEST(RichTextParse, SpriteTagsAndBreaksBecomeTheirOwnRuns) {
  // Both <br> and a plain newline become a Break run, and the space before 120 is kept as text.
  auto runs = RichText::Parse("<sprite=2> 120<br>next\nlast<sprite index=0>");
  ASSERT_EQ(runs.size(), 7u);
  EXPECT_EQ(runs[0].kind, Kind::Sprite);
  EXPECT_EQ(runs[0].sprite, 2);
  EXPECT_EQ(runs[1], Text(" 120"));
  EXPECT_EQ(runs[2].kind, Kind::Break);
  EXPECT_EQ(runs[3], Text("next"));
  EXPECT_EQ(runs[4].kind, Kind::Break);
  EXPECT_EQ(runs[5], Text("last"));
  EXPECT_EQ(runs[6].kind, Kind::Sprite);
  EXPECT_EQ(runs[6].sprite, 0);
}

TEST(RichTextParse, TagsItDoesNotUnderstandStayAsText) {
  struct Case {
    const char* source;
    const char* plain;
  };
  // A tag that is understood vanishes from the plain text, while any other stays letter for
  // letter, including a closing tag whose opening one was refused. In "<<b>>" the first bracket is
  // plain text, <b> is taken as a tag, and the last bracket is left, giving "<>".
  const Case cases[] = {
      {"a<wobble>b", "a<wobble>b"},
      {"<color=#12>x</color>", "<color=#12>x</color>"},
      {"<color=notacolour>x", "<color=notacolour>x"},
      {"<size=abc>x</size>", "<size=abc>x</size>"},
      {"<size=-4>x", "<size=-4>x"},
      {"<sprite=x>", "<sprite=x>"},
      {"<sprite=-1>", "<sprite=-1>"},
      {"</b>closing only", "</b>closing only"},
      {"1 < 2 and <b>bold</b>", "1 < 2 and bold"},
      {"unterminated <b", "unterminated <b"},
      {"<>", "<>"},
      {"<<b>>", "<>"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RichText::PlainText(RichText::Parse(c.source)), c.plain) << c.source;
  }
  // The known tag next to an unknown one still works.
  auto runs = RichText::Parse("<b><u>x</u></b>");
  // The unknown tags do not split the text either: they stay inside the one bold run.
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(runs[0].bold);
  EXPECT_EQ(runs[0].text, "<u>x</u>");
}

TEST(RichTextParse, PercentSizeScalesTheEnclosingSize) {
  // A percentage is kept apart from the size: "b" keeps the enclosing 40 with scale 0.5. With no
  // enclosing size, "c" has size 0 and scale 2.
  auto runs = RichText::Parse("<size=40>a<size=50%>b</size></size><size=200%>c</size>");
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].size, 40);
  EXPECT_EQ(runs[0].scale, 1);
  EXPECT_EQ(runs[1].size, 40);
  EXPECT_FLOAT_EQ(runs[1].scale, 0.5f);
  EXPECT_EQ(runs[2].size, 0);
  EXPECT_FLOAT_EQ(runs[2].scale, 2.f);
}

class RichTextLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL_ttf is started once and left running for the tests that follow. A failed ASSERT here
    // keeps the test body from running.
    if (!TTF_WasInit()) {
      ASSERT_EQ(TTF_Init(), 0);
    }
  }
};

TEST_F(RichTextLayout, WrapsAtSpacesInsideTheBoxAndKeepsBreaks) {
  RichText::Style st;
  st.size = 20;
  st.wrapWidth = 150;
  auto layout = RichText::Arrange(RichText::Parse("one two three four five six seven<br>eight"), st);
  EXPECT_GE(layout.lines, 4);
  // Starting above the box makes the first piece count as a new line. After that a line is counted
  // whenever a piece sits more than 1 px lower than the last line start, which relies on the
  // pieces coming from top to bottom.
  float lastY = -10;
  int lineStarts = 0;
  for (const auto& p : layout.pieces) {
    EXPECT_LE(p.position.x + p.size.x, st.wrapWidth + 0.5f) << p.text;
    if (p.position.y > lastY + 1) ++lineStarts, lastY = p.position.y;
  }
  EXPECT_EQ(lineStarts, layout.lines);
  // "eight" comes after the forced break, on the last line, at the left edge.
  const auto& last = layout.pieces.back();
  EXPECT_EQ(last.text, "eight");
  EXPECT_EQ(last.position.x, 0);
  EXPECT_NEAR(layout.size.y, last.position.y + last.size.y, 1.0);
}

TEST_F(RichTextLayout, BiggerTextSitsOnTheSameBaselineAndIconsGetASlot) {
  RichText::Style st;
  st.size = 20;
  auto layout = RichText::Arrange(RichText::Parse("a<size=40>B</size><sprite=0>c"), st);
  ASSERT_EQ(layout.lines, 1);
  ASSERT_EQ(layout.pieces.size(), 4u);
  const auto &a = layout.pieces[0], &big = layout.pieces[1], &icon = layout.pieces[2], &c = layout.pieces[3];
  EXPECT_EQ(icon.kind, RichRun::Kind::Sprite);
  EXPECT_GT(icon.size.x, 0);
  EXPECT_GT(big.size.y, a.size.y);
  EXPECT_GT(a.position.y, big.position.y);  // the small one is pushed down to the shared baseline
  EXPECT_NEAR(c.position.x, icon.position.x + icon.size.x, 0.01);
}

}  // namespace
