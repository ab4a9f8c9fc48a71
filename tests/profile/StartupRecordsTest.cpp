// Start-up as the game runs it: the first-launch record, the small asset records, the
// minutes-played timer, the test flag, and the notices the load queued reaching the player.
#include <gtest/gtest.h>

#include "ProfileFixture.hpp"
#include "StartupRecords.hpp"
#include "UITemplates.hpp"
#include "battle/GameManager.hpp"
#include "engine/anim/TweenSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/RichLabel.hpp"
#include "profile/DataHolder.hpp"
#include "services/LanguageData.hpp"
#include "services/Localize.hpp"
#include "ui/ModuleUINotification.hpp"
#include "ui/PopupManager.hpp"

namespace {

using engine::PlayerPrefs;

// Runs the real start-up routine against a temporary store and checks what it leaves in
// PlayerPrefs, in the manager and on screen. Most tests follow one path: start up, change or break
// a stored text, relaunch, start up again and compare. Log lines are captured because a notice is
// also written as a warning. The tween system is added to the application so that frames advance
// it while dialogs open and close.
class StartupRecords : public ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    app.AddSubsystem(&tweens);
    // This sink replaces the one in place after the base SetUp, so it has to collect errors as
    // well as warnings. The previous sink is kept for TearDown, which puts it back before the base
    // class cleans up, as the lambda holds a pointer to this fixture.
    sink_ = engine::Debug::SetSink([this](engine::LogLevel level, const std::string& line) {
      if (level == engine::LogLevel::Warning) warnings.push_back(line);
      if (level == engine::LogLevel::Error) errors.push_back(line);
    });
  }
  void TearDown() override {
    engine::Debug::SetSink(std::move(sink_));
    ProfileFixture::TearDown();
  }
  int MinutesPlayed() {
    return Manager().dataAccount->achievementData.allTimeCounterData.totalPlayedTimeMinutes;
  }

  std::vector<std::string> warnings;
  engine::TweenSystem tweens;

 private:
  engine::Debug::Sink sink_;
};

// The first run must turn the flag from 0 to 1, create one hero in slot 0 and select it. The
// second run sees the flag and must repeat none of that.
TEST_F(StartupRecords, FirstLaunchIsRecordedOnceAndLaterLaunchesAreNotFirst) {
  ASSERT_EQ(PlayerPrefs::GetInt("FirstTime", 0), 0);
  app::RunStartUp();
  EXPECT_TRUE(Manager().isFirstGame);
  EXPECT_EQ(PlayerPrefs::GetInt("FirstTime", 0), 1);
  ASSERT_EQ(Manager().dataPlayerCreated->NumberSlotCreated(), 1);
  EXPECT_EQ(Manager().heroId1(), 0);
  EXPECT_NE(Manager().currentDataPlayer(), nullptr) << "the first hero is selected";
  // The lifetime counters were created now, and that was saved with the account.
  TimeInGame made = Manager().dataAccount->achievementData.allTimeCounterData.createTime;
  TimeInGame now = TimeInGame::Now();
  EXPECT_EQ(made.Year, now.Year);
  EXPECT_EQ(made.Day, now.Day);
  DataAccount stored = ProfileStore::LoadDataAccount();
  EXPECT_EQ(stored.achievementData.allTimeCounterData.createTime.Year, now.Year);
  TimeInGame firstPlay;
  ASSERT_TRUE(engine::FromJson(PlayerPrefs::GetString(app::kFirstPlayGameTimeKey), firstPlay));
  EXPECT_EQ(firstPlay.Year, now.Year);
  const std::string firstText = PlayerPrefs::GetString(app::kFirstPlayGameTimeKey);

  Relaunch();
  app::RunStartUp();
  EXPECT_FALSE(Manager().isFirstGame);
  EXPECT_EQ(Manager().dataPlayerCreated->NumberSlotCreated(), 1) << "no second first hero";
  // The whole text is compared, since a record rewritten on the second launch would still carry
  // the same year.
  EXPECT_EQ(PlayerPrefs::GetString(app::kFirstPlayGameTimeKey), firstText);
}

TEST_F(StartupRecords, GameDataAndHeroDataAreWrittenFirstThenReadBack) {
  app::RunStartUp();
  ASSERT_TRUE(PlayerPrefs::HasKey("GameData"));
  ASSERT_TRUE(PlayerPrefs::HasKey("HeroData1"));
  DataHolder* holder = DataHolder::Instance();
  ASSERT_NE(holder, nullptr);
  EXPECT_TRUE(holder->heroData.heroPoints.at(0).isUnlock) << "the first point, on first launch";
  EXPECT_FALSE(holder->heroData.heroPoints.at(1).isUnlock);
  holder->gameData.numWatchVideo = 3;
  holder->gameData.soundVolume = 0.25f;
  ASSERT_TRUE(holder->saveGameData());
  // This departs from the first-launch state on purpose. If start-up unlocked the first point on
  // each launch, the value read back below would be true again.
  holder->heroData.heroPoints.at(0).isUnlock = false;  // in memory only
  holder->heroData.heroPoints.at(2).isUnlock = true;
  ASSERT_TRUE(holder->heroData.writePre());

  Relaunch();
  app::RunStartUp();
  holder = DataHolder::Instance();
  EXPECT_EQ(holder->gameData.numWatchVideo, 3);
  EXPECT_FLOAT_EQ(holder->gameData.soundVolume, 0.25f);
  EXPECT_FALSE(holder->heroData.heroPoints.at(0).isUnlock) << "read back, not unlocked again";
  EXPECT_TRUE(holder->heroData.heroPoints.at(2).isUnlock);
}

// A text that parses is merged over the defaults member by member, so one bad value costs only
// that member. A text that does not parse is copied to the .corrupt key and replaced by defaults.
TEST_F(StartupRecords, AssetRecordsTakeWhatTheTextHasAndSetABrokenTextAside) {
  struct Case {
    const char* stored;
    int gemSpinPrice;
    int numWatchVideo;
    bool setAside;
  } cases[] = {
      {R"({"gemSpinPrice":80})", 80, 0, false},               // others keep their defaults
      {R"({"numWatchVideo":7,"extra":true})", 50, 7, false},  // unknown members ignored
      {R"({"gemSpinPrice":"lots"})", 50, 0, false},           // a wrong type keeps the default
      {"{gemSpinPrice:", 50, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // The cases share one store, so a copy left by an earlier case would spoil the check that
    // nothing was set aside.
    PlayerPrefs::DeleteKey("GameData.corrupt");
    ASSERT_TRUE(PlayerPrefs::SetString("GameData", c.stored));
    GameData data;
    data.init();
    EXPECT_EQ(data.gemSpinPrice, c.gemSpinPrice);
    EXPECT_EQ(data.numWatchVideo, c.numWatchVideo);
    EXPECT_FLOAT_EQ(data.musicVolume, 1);
    EXPECT_EQ(PlayerPrefs::HasKey("GameData.corrupt"), c.setAside);
    if (c.setAside) {
      EXPECT_EQ(PlayerPrefs::GetString("GameData.corrupt"), c.stored) << "nothing lost";
      GameData again;
      EXPECT_TRUE(engine::FromJson(PlayerPrefs::GetString("GameData"), again))
          << "readable defaults in its place";
    }
  }
}

// At sixty frames a second the checks fall at 59, 61 and 121 seconds, giving 0, 1 and 2 added
// minutes. Staying a second away from the boundary keeps rounding of the frame time from deciding
// the result.
TEST_F(StartupRecords, MinutesPlayedCountFromTheStart) {
  app::RunStartUp();
  int before = MinutesPlayed();
  Frames(60 * 59);
  EXPECT_EQ(MinutesPlayed(), before);
  Frames(60 * 2);
  EXPECT_EQ(MinutesPlayed(), before + 1);
  Frames(60 * 60);
  EXPECT_EQ(MinutesPlayed(), before + 2);
}

TEST_F(StartupRecords, TheTestFlagFollowsTestMode) {
  app::RunStartUp();
  EXPECT_FALSE(Manager().isTest);
  Relaunch();
  {
    engine::AppOptions o = Headless();
    o.testMode = true;
    // The flag comes from the options of the running application, so a second one is built with
    // test mode on. The inner block ends its life before the fixture is torn down.
    engine::Application testing(o);
    app::RunStartUp();
    EXPECT_TRUE(Manager().isTest);
  }
}

TEST_F(StartupRecords, ACorruptProfileIsToldToThePlayerOnceInTheGameScene) {
  app::RunStartUp();
  Relaunch();
  // The text is broken after the relaunch, so that the next start-up is the first to read it.
  ASSERT_TRUE(PlayerPrefs::SetString(ProfileStore::kDataCreatePlayerKey, "{broken"));
  app::RegisterUITemplates();
  engine::SceneManager::Register("GamePlay", [] {});

  app::RunStartUp();
  // Taking the notices empties the manager's queue, so a second reader gets none and the player is
  // not told twice.
  EXPECT_TRUE(Manager().TakeNotices().empty()) << "start-up took the notices";
  ASSERT_FALSE(warnings.empty());
  EXPECT_NE(warnings.back().find(GameNewManager::kCorruptNotice), std::string::npos);

  engine::SceneManager::LoadScene("GamePlay");
  // The notice waits until the game scene is loaded, and the frames give it time to open its
  // dialog. The scene is registered with an empty function, so the dialog does not come from the
  // scene's own setup.
  Frames(5);
  PopupManager* popups = PopupManager::Instance();
  ASSERT_NE(popups, nullptr);
  ModuleUINotification* dialog = popups->moduleUINoti.get();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->IsOpened());
  ASSERT_NE(dialog->contentText, nullptr);
  EXPECT_EQ(dialog->contentText->text, GameNewManager::kCorruptNotice);
  dialog->ClickBtnYes();
  Frames(60);
  EXPECT_FALSE(dialog->IsOpened()) << "shown once";
}

// Both notices are queued before there is a scene to show them. They appear in the order queued,
// the second only after the first is dismissed, and in the same dialog object, which is why the
// pointer stays usable.
TEST_F(StartupRecords, SeveralNoticesFollowOneAnother) {
  app::RegisterUITemplates();
  engine::SceneManager::Register("GamePlay", [] {});
  app::ShowNotice("first notice");
  app::ShowNotice("second notice");
  engine::SceneManager::LoadScene("GamePlay");
  Frames(5);
  ModuleUINotification* dialog = PopupManager::Instance()->moduleUINoti.get();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->contentText->text, "first notice");
  dialog->ClickBtnYes();
  Frames(60);
  EXPECT_TRUE(dialog->IsOpened());
  EXPECT_EQ(dialog->contentText->text, "second notice");
  dialog->ClickBtnYes();
  Frames(60);
  EXPECT_FALSE(dialog->IsOpened());
}

}  // namespace

namespace {

// Notices are raised as fixed English texts and matched to a table key only when shown. The game's
// constants and the keys must therefore stay paired: a reworded constant without its mapping would
// pass through untranslated.
TEST(NoticeText, TheGamesOwnNoticesShowInThePlayersLanguage) {
  const std::string lang = std::string(STAIRSHOT_SOURCE_DIR) + "/assets/data/lang/";
  LanguageData en, vi;
  ASSERT_TRUE(LanguageTableImport::LoadFile(lang + "en.txt", en).ok);
  ASSERT_TRUE(LanguageTableImport::LoadFile(lang + "vi.txt", vi).ok);
  const LanguageData* before = Localize::CurrentLanguageStrings;
  struct Case {
    const char* notice;
    const char* key;
  } cases[] = {{GameNewManager::kCorruptNotice, "notice_save_unreadable"},
               {GameNewManager::kAccountMissingNotice, "notice_account_missing"},
               {GameManager::kVideoNotReady, "video_not_ready"}};
  for (const LanguageData* table : {&en, &vi}) {
    Localize::CurrentLanguageStrings = table;
    for (const Case& c : cases) {
      ASSERT_NE(table->Find(c.key), nullptr) << c.key;
      EXPECT_EQ(app::NoticeText(c.notice), *table->Find(c.key));
    }
    // Only the word after the amount is looked up, and the "+100 " in front is kept. A text that
    // matches nothing is returned unchanged.
    EXPECT_EQ(app::NoticeText("+100 gold"), "+100 " + *table->Find("gold"));
    EXPECT_EQ(app::NoticeText("anything else"), "anything else");
  }
  EXPECT_EQ(*en.Find("notice_account_missing"), GameNewManager::kAccountMissingNotice);
  Localize::CurrentLanguageStrings = nullptr;
  EXPECT_EQ(app::NoticeText(GameNewManager::kCorruptNotice), GameNewManager::kCorruptNotice)
      << "without tables, the game's own words";
  // The global pointer was aimed at tables local to this test, so the earlier value must be back
  // before they are destroyed.
  Localize::CurrentLanguageStrings = before;
}

}  // namespace
