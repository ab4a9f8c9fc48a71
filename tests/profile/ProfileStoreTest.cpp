// The profile keys: migration of the older slot key and unreadable texts.
#include <gtest/gtest.h>

#include "ProfileFixture.hpp"

namespace {

using engine::PlayerPrefs;

class ProfileStoreTest : public ProfileFixture {};

TEST_F(ProfileStoreTest, OlderSlotKeyIsMovedToTheCurrentKeyOnce) {
  DataPlayer old;
  old.SetName("Wren");
  old._lvPlayer = 6;
  const std::string oldText = engine::ToJson(old);
  ASSERT_TRUE(PlayerPrefs::SetString("dataPlayer3", oldText));

  DataPlayer loaded = ProfileStore::LoadDataPlayer(3);
  EXPECT_EQ(loaded.namePlayer, "Wren");
  EXPECT_EQ(loaded._lvPlayer, 6);
  EXPECT_EQ(Text("dataPlayerObscured3"), oldText);
  EXPECT_FALSE(PlayerPrefs::HasKey("dataPlayer3"));

  // The second load reads the new key; a stray old text no longer matters.
  ASSERT_TRUE(PlayerPrefs::SetString("dataPlayer3", R"({"namePlayer":"Stale"})"));
  EXPECT_EQ(ProfileStore::LoadDataPlayer(3).namePlayer, "Wren");
  EXPECT_TRUE(PlayerPrefs::HasKey("dataPlayer3"));
  // Another slot is untouched by all this.
  EXPECT_FALSE(PlayerPrefs::HasKey("dataPlayerObscured0"));
}

TEST_F(ProfileStoreTest, MissingTextsGiveDefaultsAndSaySo) {
  ProfileStore::LoadReport profile, account, hero;
  DataCreatePlayer p = ProfileStore::LoadDataCreatePlayer(&profile);
  ProfileStore::LoadDataAccount(&account);
  DataPlayer d = ProfileStore::LoadDataPlayer(0, &hero);
  EXPECT_FALSE(profile.found || account.found || hero.found);
  EXPECT_FALSE(profile.corrupt || account.corrupt || hero.corrupt);
  EXPECT_EQ(p.ratioGold, 1);
  EXPECT_EQ(d.stageIdLose, -1);
}

TEST_F(ProfileStoreTest, UnreadableTextsAreKeptAsideBeforeAnythingOverwritesThem) {
  struct Case {
    std::string key;
    std::string text;
  };
  const Case cases[] = {
      {ProfileStore::kDataCreatePlayerKey, R"({"_gold":500,"listPlayerCreated":[{"idPl)"},
      {ProfileStore::kDataAccountKey, "[1,2,3]"},  // JSON, but not a record
      {"dataPlayerObscured2", "\x01\x02 garbage"},
      {"dataPlayer4", "{not json"},  // the older key too
  };
  for (const Case& c : cases) ASSERT_TRUE(PlayerPrefs::SetString(c.key, c.text));

  ProfileStore::LoadReport profile, account, hero, older;
  DataCreatePlayer p = ProfileStore::LoadDataCreatePlayer(&profile);
  ProfileStore::LoadDataAccount(&account);
  ProfileStore::LoadDataPlayer(2, &hero);
  ProfileStore::LoadDataPlayer(4, &older);
  for (auto* r : {&profile, &account, &hero, &older}) {
    EXPECT_TRUE(r->corrupt);
    EXPECT_FALSE(r->found);
  }
  EXPECT_EQ(p._gold, 0) << "a half-read text must not leak into the defaults";
  for (const Case& c : cases) EXPECT_EQ(Text(c.key + ".corrupt"), c.text) << c.key;
  EXPECT_EQ(profile.backupKey, std::string(ProfileStore::kDataCreatePlayerKey) + ".corrupt");
  EXPECT_FALSE(PlayerPrefs::HasKey("dataPlayer4"));
  EXPECT_EQ(errors.size(), 4u);

  // A second broken text under the same key does not replace the first copy.
  ASSERT_TRUE(PlayerPrefs::SetString(ProfileStore::kDataAccountKey, "{{"));
  ProfileStore::LoadDataAccount(&account);
  EXPECT_EQ(Text(std::string(ProfileStore::kDataAccountKey) + ".corrupt"), "[1,2,3]");
  EXPECT_EQ(Text(std::string(ProfileStore::kDataAccountKey) + ".corrupt2"), "{{");
}

}  // namespace
