/*
 * Checks localization from the parsing of table text to the labels and pictures that show it. The
 * fixture diverts the debug log into warnings and errors, and WithTables loads two small tables
 * into the shared LanguageManager. A test then sets or changes the language and reads the result
 * through Localize, a component or a text helper. Components are given a frame after they are
 * added, since they fill in their label or picture only once they have started. Stored
 * preferences, hooks, the sprite root and the environment outlive a single step, so tests reset
 * them where a leftover would decide the outcome.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Label.hpp"
#include "foundation/EventDispatcher.hpp"
#include "foundation/UtilityGame.hpp"
#include "services/LanguagePopupLogic.hpp"
#include "services/LocalizeHelper.hpp"
#include "services/ServicesFixture.hpp"

namespace {

class LocalizationTest : public ServicesFixture {
 protected:
  std::vector<std::string> warnings;
  void SetUp() override {
    ServicesFixture::SetUp();
    engine::Debug::minLevel = engine::LogLevel::Info;
    // Installed after the base set-up and removed before the base tear-down. The lambda holds
    // this, so it must not stay installed once the fixture is gone. Lines at Info level are
    // dropped.
    prev_ = engine::Debug::SetSink([this](engine::LogLevel level, const std::string& line) {
      if (level == engine::LogLevel::Error) errors.push_back(line);
      if (level == engine::LogLevel::Warning) warnings.push_back(line);
    });
  }
  void TearDown() override {
    engine::Debug::SetSink(std::move(prev_));
    ServicesFixture::TearDown();
  }
  // A manager with two small tables, English and Vietnamese.
  LanguageManager* WithTables(const std::string& en, const std::string& vi) {
    LanguageManager* m = LanguageManager::Instance();
    // The order of this list has to match the order of the tables passed on the next line, as that
    // is how each table gets its language.
    m->listLanguageName = {LanguageType::English, LanguageType::Vietnamese};
    m->LoadAllLanguages({en, vi});
    return m;
  }

 private:
  engine::Debug::Sink prev_;
};

TEST_F(LocalizationTest, ImportSplitsAtTheFirstTabOrEqualsAndTrims) {
  LanguageData d;
  auto r = LanguageTableImport::Parse(
      "title\tLevel Up\r\ntitle2 = Level=2\n\rno separator here\n\n  = empty key\nsp  \t  x y  \n",
      "t.txt", d);
  EXPECT_TRUE(r.ok);
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(*d.Find("title"), "Level Up");
  EXPECT_EQ(*d.Find("title2"), "Level=2");
  EXPECT_EQ(*d.Find("sp"), "x y");
  // The skipped line is named by file and line.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("t.txt:3"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find("t.txt:5"), std::string::npos) << warnings[1];
}

TEST_F(LocalizationTest, ARepeatedKeyStopsTheTableButKeepsTheLinesBefore) {
  LanguageData d;
  auto r = LanguageTableImport::Parse("a\t1\nb\t2\na\t3\nc\t4\n", "vi.txt", d);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.line, 3);
  EXPECT_EQ(r.message, "Error Key: a");
  // The two lines before the repeat survive and a keeps its first value; c, which comes after it,
  // is never read.
  EXPECT_EQ(d.size(), 2u);
  EXPECT_EQ(*d.Find("a"), "1");
  EXPECT_FALSE(d.Contains("c"));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("vi.txt:3: Error Key: a"), std::string::npos) << errors[0];
}

TEST_F(LocalizationTest, BackslashNIsALineBreakAndAMissingKeyIsEmpty) {
  // The doubled backslash puts a backslash and an n into the table, just as a translator would
  // type them; the lookup returns a real line break.
  LanguageManager* m = WithTables("two\tfirst\\nsecond\n", "two\tmột\\nhai\n");
  m->SetLanguage(LanguageType::English);
  EXPECT_EQ(Localize::GetLocalizedString("two"), "first\nsecond");
  // The two lookups differ only for a missing key: one gives nothing, the other gives the key back
  // so that it can be seen on screen.
  EXPECT_EQ(Localize::GetLocalizedString("nope"), "");
  EXPECT_EQ(Localize::GetLocalizedStringOrKey("nope"), "nope");
  m->SetLanguage(LanguageType::Vietnamese);
  EXPECT_EQ(Localize::GetLocalizedString("two"), "một\nhai");
}

TEST_F(LocalizationTest, StartUpChoosesTheLanguage) {
  struct Case {
    bool chosenBefore;
    int stored;
    LanguageType device, expected;
  };
  // Without an earlier choice the device decides, and French, which is not offered, becomes
  // English. With one, the stored number decides: 14 and -5 both end in English although the
  // device is Vietnamese, so an unusable stored value does not fall back to the device.
  for (Case c : {Case{false, 0, LanguageType::French, LanguageType::English},
                 Case{false, 0, LanguageType::Vietnamese, LanguageType::Vietnamese},
                 Case{true, 14, LanguageType::Vietnamese, LanguageType::English},
                 Case{true, 39, LanguageType::English, LanguageType::Vietnamese},
                 Case{true, -5, LanguageType::Vietnamese, LanguageType::English}}) {
    SCOPED_TRACE(static_cast<int>(c.expected));
    // Preferences outlast each round, and the previous result would otherwise count as a stored
    // choice.
    engine::PlayerPrefs::DeleteAll();
    if (c.chosenBefore) {
      engine::PlayerPrefs::SetInt("IsSelectedLanguage", 1);
      engine::PlayerPrefs::SetInt("SelectedLanguage", c.stored);
    }
    LanguageManager::systemLanguage = [&] { return c.device; };
    LanguageManager* m = LanguageManager::Instance();
    m->InitLanguageAtSceneLoadData();
    EXPECT_EQ(m->selectedLanguage, c.expected);
    EXPECT_EQ(Localize::CurrentLanguage(), c.expected);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SelectedLanguage", -1), static_cast<int>(c.expected));
    // Choosing at start-up does not count as having asked the player, so the flag stays as it was;
    // opening the question is what sets it.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsSelectedLanguage", 0), c.chosenBefore ? 1 : 0);
  }
}

TEST_F(LocalizationTest, TheMenuAsksOnceAndMarksTheChoiceMade) {
  int opened = 0;
  LanguageManager::openSelectLanguagePopup = [&] { ++opened; };
  LanguageManager* m = LanguageManager::Instance();
  // The first call sets the flag as it opens the popup, which is why the second does nothing.
  m->OpenAskSelectLanguage();
  m->OpenAskSelectLanguage();
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(m->IsSelectedLanguage());
}

TEST_F(LocalizationTest, HelperShowsTheTextFollowsLanguageChangesAndShowsMissingKeys) {
  LanguageManager* m = WithTables("play\tPlay\n", "play\tChơi\n");
  m->SetLanguage(LanguageType::English);
  auto* go = engine::GameObject::Create("label");
  auto* label = go->AddComponent<engine::Label>();
  // The helper is given no key of its own, so it takes the label's initial text as the key. The
  // text must therefore be set before the helper starts.
  label->text = "play";
  auto* helper = go->AddComponent<LocalizeHelper>();
  helper->caseSelect = TextCaseComponent::UpperCase;
  auto* go2 = engine::GameObject::Create("missing");
  auto* label2 = go2->AddComponent<engine::Label>();
  label2->text = "no_such_key";
  go2->AddComponent<LocalizeHelper>();
  Frames(1);
  EXPECT_EQ(label->text, "PLAY");
  EXPECT_EQ(label2->text, "no_such_key");

  // Inactive during the language change and woken again at the end, to show that the helper still
  // has its key and shows it unchanged.
  go2->SetActive(false);
  LanguagePopupLogic popup;
  popup.slots = {LanguageType::English, LanguageType::Vietnamese};
  std::vector<std::string> logged;
  popup.analytics = [&](const std::string& e, const std::string& p, const std::string& v) {
    logged.push_back(e + "/" + p + "/" + v);
  };
  // Start returns the index of the slot for the language in use, here English at 0.
  EXPECT_EQ(popup.Start(), 0);
  // Picking a slot is only reported to analytics; language, labels and preferences wait for the
  // confirmation.
  popup.OnSelectionChanged(1);
  EXPECT_EQ(logged, std::vector<std::string>{"Select_Language/Change/Vietnamese"});
  EXPECT_TRUE(popup.OnClickConfirm());
  // No frame is stepped in between: the label is updated during the confirmation, and the
  // upper-case rule is applied to the new text too.
  EXPECT_EQ(label->text, "CHƠI");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("SelectedLanguage"), 39);
  go2->SetActive(true);
  EXPECT_EQ(label2->text, "no_such_key");
}

TEST_F(LocalizationTest, ConfirmingTheCurrentLanguageStoresAndPostsNothing) {
  LanguageManager* m = WithTables("a\tb\n", "a\tc\n");
  m->SetLanguage(LanguageType::English);
  // Cleared after SetLanguage, so a key found at the end could only have come from the
  // confirmation.
  engine::PlayerPrefs::DeleteAll();
  int posts = 0;
  EventDispatcher::Instance()->RegisterListener(
      EventID::ChangeLanguage, [&](engine::Component*, const std::any&) { ++posts; });
  LanguagePopupLogic popup;
  popup.Start();
  popup.OnSelectionChanged(0);
  EXPECT_FALSE(popup.OnClickConfirm());
  EXPECT_EQ(posts, 0);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("SelectedLanguage"));
}

TEST_F(LocalizationTest, UtilityTextHelpersLookUpTheirKeys) {
  LanguageManager* m = WithTables(
      "achievement_title_20\tRecruit\nachievement_title_7-1\tnone-bow\ngold_symbol\tgold\n"
      "warning_not_enough_resource\tNot enough {0}!\nget_resource_value\tGot {0}\n"
      "spin_ticket\t tickets\n",
      "");
  m->SetLanguage(LanguageType::English);
  EXPECT_EQ(UtilityGame::GetLocalizeGloryHero(0), "Recruit");
  // Bow level 0 is one step below the first title, so the number appended to the 7 is -1 and the
  // key becomes achievement_title_7-1.
  EXPECT_EQ(UtilityGame::GetLocalizeGloryBow(0), "none-bow");
  EXPECT_EQ(UtilityGame::NotificationNotEnoughGold(), "Not enough gold!");
  // The amount gets thousands separators, and resource 0 is shown as a sprite tag instead of a
  // word.
  EXPECT_EQ(UtilityGame::NoticationGetResource(0, 12500), "Got 12,500 <sprite=0>");
  // The table entry starts with a space, but values are trimmed on import, so the number and the
  // word end up joined.
  EXPECT_EQ(UtilityGame::NoticationGetResource(3, 2), "Got 2tickets");
  // An index outside the known range gives an empty string, as the rarity check with 5 also shows.
  EXPECT_EQ(UtilityGame::GetLocalizeTypeResource(8), "");
  EXPECT_EQ(UtilityGame::GetStringRarityWithColor("x", 4), "<color=#ff0000>x</color>");
  EXPECT_EQ(UtilityGame::GetStringRarityWithColor("x", 5), "");
  EXPECT_EQ(UtilityGame::GetStringStatWithColor("9", 2), "<color=#FF8400>9</color>");
  EXPECT_EQ(UtilityGame::GetStringColorRarity(0), "FFFFFFFF");
}

// These letters take two or three bytes in UTF-8, so a conversion that works byte by byte would
// leave them unchanged or damage them.
TEST_F(LocalizationTest, CaseRulesHandleVietnamese) {
  EXPECT_EQ(TextCase::Upper("đường về nhà"), "ĐƯỜNG VỀ NHÀ");
  EXPECT_EQ(TextCase::Lower("ĐƯỜNG VỀ NHÀ"), "đường về nhà");
  EXPECT_EQ(TextCase::Apply("chiến thắng", TextCaseComponent::CamelCase), "Chiến Thắng");
  EXPECT_EQ(TextCase::Apply("As Is", TextCaseComponent::None), "As Is");
}

}  // namespace

#include <filesystem>
#include <fstream>

#include "../engine/store/TempDir.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteCache.hpp"
#include "engine/ui/Image.hpp"
#include "services/LocalizeImage.hpp"

namespace {

TEST_F(LocalizationTest, LocalizedPicturesFollowTheLanguageAndAMissingOneKeepsTheLast) {
  testing_store::TempDir tmp;
  const auto dir = tmp.path() / "localization/UI/Vietnamese";
  std::filesystem::create_directories(dir);
  // The temporary stream closes at the end of the statement, so the picture is complete on disk
  // before anything loads it.
  std::ofstream(dir / "title.svg") << "<svg xmlns='http://www.w3.org/2000/svg' width='8' "
                                      "height='8'><rect width='8' height='8'/></svg>";
  // The cache is pointed at the temporary folder, where only the Vietnamese picture exists.
  engine::SpriteCache::SetRoot(tmp.path().string());
  LanguageManager* m = WithTables("a\tb\n", "a\tc\n");
  m->SetLanguage(LanguageType::Vietnamese);
  auto* go = engine::GameObject::Create("picture");
  auto* image = go->AddComponent<engine::Image>();
  auto* li = go->AddComponent<LocalizeImage>();
  li->localizationKey = "title.svg";
  Frames(1);
  ASSERT_NE(image->sprite, nullptr);
  EXPECT_EQ(image->sprite->path(), "localization/UI/Vietnamese/title.svg");
  // English has no such picture: the Vietnamese one stays rather than a placeholder.
  m->ChangeLanguage(LanguageType::English);
  ASSERT_NE(image->sprite, nullptr);
  EXPECT_EQ(image->sprite->path(), "localization/UI/Vietnamese/title.svg");
  // False reports that no picture was found for the current language; the image keeps the sprite
  // it had.
  EXPECT_FALSE(li->UpdateImage());
  // The cache is emptied as the root goes back, so later tests do not receive sprites from the
  // temporary folder.
  engine::SpriteCache::Clear();
  engine::SpriteCache::SetRoot(std::string(STAIRSHOT_SOURCE_DIR) + "/assets/sprites");
}

TEST_F(LocalizationTest, TheDeviceLanguageComesFromTheLocale) {
  struct Case {
    const char* all;
    const char* lang;
    LanguageType expected;
  };
  const char* saved = std::getenv("LANG");
  // Copied at once, because setenv may invalidate the pointer returned by getenv. saved is still
  // compared with null at the end, to tell an unset variable from an empty one.
  std::string keep = saved ? saved : "";
  for (Case c :
       {Case{"", "vi_VN.UTF-8", LanguageType::Vietnamese}, Case{"", "fr_FR", LanguageType::French},
        Case{"de_DE.UTF-8", "vi_VN", LanguageType::German}, Case{"", "C", LanguageType::Unknown},
        Case{"", "", LanguageType::Unknown}}) {
    SCOPED_TRACE(c.lang);
    // An empty LC_ALL counts as unset and lets LANG decide; a filled one wins, so de_DE gives
    // German over a LANG of vi_VN.
    setenv("LC_ALL", c.all, 1);
    unsetenv("LC_MESSAGES");
    setenv("LANG", c.lang, 1);
    EXPECT_EQ(LanguageManager::DeviceLanguageFromEnvironment(), c.expected);
  }
  unsetenv("LC_ALL");
  if (saved)
    setenv("LANG", keep.c_str(), 1);
  else
    unsetenv("LANG");
}

}  // namespace

#include "engine/core/SceneManager.hpp"

namespace {

TEST_F(LocalizationTest, ALabelKeptAcrossScenesFollowsALaterLanguageChange) {
  LanguageManager* m = WithTables("play\tPlay\n", "play\tChơi\n");
  m->SetLanguage(LanguageType::English);
  engine::SceneManager::Register("first", [] {});
  engine::SceneManager::Register("second", [] {});
  engine::SceneManager::LoadScene("first");
  Frames(1);
  auto* go = engine::GameObject::Create("kept");
  // Keeps the object alive through the next LoadScene, which would otherwise destroy it along with
  // its scene.
  engine::DontDestroyOnLoad(go);
  auto* label = go->AddComponent<engine::Label>();
  LocalizeHelper::Attach(label, "play");
  Frames(1);
  EXPECT_EQ(label->text, "Play");
  engine::SceneManager::LoadScene("second");  // the first scene's bus goes with it
  // Gives the kept helper time to start listening on the new scene's bus; one still tied to the
  // old bus would miss the change below and go on showing "Play".
  Frames(2);
  m->ChangeLanguage(LanguageType::Vietnamese);
  EXPECT_EQ(label->text, "Chơi");
}

}  // namespace
