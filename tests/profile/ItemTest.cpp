/*
 * Checks the text form of an item, which is a kind, an id and an amount joined by colons. Parsing
 * gives an empty optional for text that does not fit, so the tests look for a value before reading
 * it. Writing is checked by parsing the result again, and the last test covers the name tables
 * that turn kinds and currencies into enum values and back.
 */
#include <gtest/gtest.h>

#include "profile/Item.hpp"

namespace {

// One text with the three parts that parsing must yield; the id is a plain number even where the
// text gives a name.
struct ItemCase {
  const char* text;
  TypeResources type;
  int id;
  int value;
};

TEST(Item, ReadsTheTextForm) {
  // A currency may be given by name or by number: Gold is 0 and Three_Arrow_Booster is 7. Negative
  // amounts and spaces around a part are accepted.
  const ItemCase cases[] = {
      {"Resources:Gold:500", TypeResources::Resources, 0, 500},
      {"Resources:1:20", TypeResources::Resources, 1, 20},
      {"Resources:Three_Arrow_Booster:3", TypeResources::Resources, 7, 3},
      {"Resources:None:0", TypeResources::Resources, -1, 0},
      {"Materials:3:10", TypeResources::Materials, 3, 10},
      {"NonConsume:12:-4", TypeResources::NonConsume, 12, -4},
      {" Bow : 2 : 1 ", TypeResources::Bow, 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto item = Item::Parse(c.text);
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(item->type, c.type);
    EXPECT_EQ(item->id, c.id);
    EXPECT_EQ(item->value, c.value);
  }
}

TEST(Item, RejectsTextsWhosePartsDoNotMatch) {
  const char* bad[] = {
      "",
      "Resources:Gold",              // two parts
      "Resources:Gold:500:1",        // four parts
      "resources:Gold:500",          // letter case of the kind counts
      "Resources:gold:500",          // and of the currency name
      "Materials:Gold:5",            // names are only for Resources
      "Resources:Gold:5.5",          // whole amounts only
      "Resources:Gold:",             // empty amount
      "Gem:1:5",                     // not a kind
      "Resources:Gold:99999999999",  // out of range
  };
  for (const char* text : bad) EXPECT_FALSE(Item::Parse(text).has_value()) << text;
}

TEST(Item, NewItemIsEmpty) {
  const Item item;
  // An id of 0 would mean Gold, so an empty item uses -1.
  EXPECT_EQ(item.type, TypeResources::None);
  EXPECT_EQ(item.id, -1);
  EXPECT_EQ(item.value, -1);
}

TEST(Item, TextFormRoundTrips) {
  for (const char* text : {"Resources:Gem:20", "Materials:3:10", "Resources:Gold:0"}) {
    const auto item = Item::Parse(text);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->ToString(), text);
    EXPECT_EQ(Item::Parse(item->ToString()), item);
  }
  // 42 has no currency name, so the number itself is written.
  EXPECT_EQ(Item(TypeResources::Resources, 42, 1).ToString(), "Resources:42:1");
}

TEST(TypeResources, NamesMatchTheirValues) {
  EXPECT_EQ(ParseTypeResources("FragmentRarityAccessory"), TypeResources::FragmentRarityAccessory);
  EXPECT_EQ(static_cast<int>(*ParseTypeResources("NonConsume")), 20);
  EXPECT_EQ(TypeResourcesName(TypeResources::ChestItem), "ChestItem");
  // An enum value without a name gives empty text, and an unknown name gives no value.
  EXPECT_EQ(TypeResourcesName(static_cast<TypeResources>(21)), "");
  EXPECT_EQ(static_cast<int>(*ParseTypeResourcesValue("Healing_Booster")), 6);
  EXPECT_EQ(TypeResourcesValueName(TypeResourcesValue::None), "None");
  EXPECT_FALSE(ParseTypeResourcesValue("Soul"));
}

}  // namespace
