/*
 * Checks the text forms of items that carry an extra number: a growth step, an upper bound or a
 * weight. Each Parse returns an empty result for malformed text, so the tests assert it before
 * reading a field. The last test covers the level-up bonus table.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "progression/BonusLevelUp.hpp"
#include "progression/ItemRange.hpp"
#include "progression/ItemRate.hpp"
#include "progression/ItemValueGrowup.hpp"

namespace {

TEST(ItemValueGrowup, GrowsByTheSecondValue) {
  const auto g = ItemValueGrowup::Parse("Resources:0:100:20");
  ASSERT_TRUE(g);
  EXPECT_EQ(g->type, TypeResources::Resources);
  EXPECT_EQ(g->id, 0);
  EXPECT_EQ(g->BaseValue(), 100);
  // Base plus steps: 100 + 3 * 20 = 160. Without a fourth part the step is 0, so the flat item
  // below stays at 7.
  EXPECT_EQ(g->GetValueGrowUp(3), 160);
  const auto flat = ItemValueGrowup::Parse("Materials:4:7");
  ASSERT_TRUE(flat);
  EXPECT_EQ(flat->GetValueGrowUp(10), 7);
  const ItemValueGrowup empty;
  EXPECT_EQ(empty.type, TypeResources::None);
  EXPECT_EQ(empty.id, -1);
  for (const char* bad : {"Resources:0", "Resources:0:1:2:3", "Resources:0:x", "Nope:0:1"})
    EXPECT_FALSE(ItemValueGrowup::Parse(bad)) << bad;
}

TEST(ItemRange, DrawsWithinBothEnds) {
  const auto r = ItemRange::Parse("Resources:Gem:5:8");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->id, 1);
  std::mt19937 gen(7);
  std::set<int> seen;
  // The callback's upper end is exclusive, so GetValueRange has to pass one more than its maximum
  // for 8 to turn up.
  auto draw = [&](int lo, int hiExclusive) {
    return std::uniform_int_distribution<int>(lo, hiExclusive - 1)(gen);
  };
  for (int i = 0; i < 400; ++i) {
    const Item item = r->GetValueRange(draw);
    EXPECT_EQ(item.type, TypeResources::Resources);
    seen.insert(item.value);
  }
  EXPECT_EQ(seen, (std::set<int>{5, 6, 7, 8}));
  // Growth adds the upper end per step to the lower end, giving 21 here.
  EXPECT_EQ(r->GetValueGrowUp(2).value, 5 + 2 * 8);
  for (const char* bad : {"Resources:Gem:5", "Resources:Gem:5:y", "Cards:Gem:1:2"})
    EXPECT_FALSE(ItemRange::Parse(bad)) << bad;
}

TEST(ItemRate, ReadsAFloatWeight) {
  const auto r = ItemRate::Parse("Resources:SpinTicket:2:0.25");
  ASSERT_TRUE(r);
  EXPECT_EQ(static_cast<const Item&>(*r), Item(TypeResourcesValue::SpinTicket, 2));
  EXPECT_FLOAT_EQ(r->rate, 0.25f);
  EXPECT_FALSE(ItemRate::Parse("Resources:SpinTicket:2"));
}

// Each row overwrites the one before, and gem is filled from the soul column.
TEST(BonusLevelUp, LastRowWins) {
  BonusLevelUp b;
  ASSERT_TRUE(b.LoadData("soul,stamina\n1,2\n30,40\n").ok());
  EXPECT_EQ(b.gem, 30);
  EXPECT_EQ(b.stamina, 40);
}

}  // namespace
