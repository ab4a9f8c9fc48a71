/*
 * Pins down what analytics sends out, at three stages: the event recorded in memory, the JSON line
 * in a file, and the batch posted to an HTTP endpoint. The typed helpers in AnalyticsEvents are
 * compared with literal names and values, since whoever reads the data depends on the exact
 * spelling. The file and posting tests set an AnalyticsFileProvider on a temporary folder and then
 * log through the same Analytics calls. Posting is checked against a server on the local machine.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "services/AnalyticsEvents.hpp"
#include "services/AnalyticsFileProvider.hpp"
#include "services/LoopbackServer.hpp"
#include "services/PlatformServicesFixture.hpp"

namespace fs = std::filesystem;

namespace {

using V = AnalyticsEvent::Value;

class AnalyticsTest : public PlatformServicesFixture {
 protected:
  void SetUp() override {
    PlatformServicesFixture::SetUp();
    // The process id keeps test processes that run side by side out of each other's folder.
    dir = fs::temp_directory_path() / ("stairshot-analytics-" + std::to_string(getpid()));
    // An earlier process with the same id may have left its files, and old lines would upset the
    // counts.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    // The base goes first, so the folder still exists while the services are being taken down.
    PlatformServicesFixture::TearDown();
    fs::remove_all(dir);
  }
  // Parses each line by itself. A line that is not complete JSON throws and so fails the test,
  // while a file that cannot be opened gives an empty list.
  std::vector<nlohmann::json> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<nlohmann::json> out;
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  fs::path dir;
};

// Numbers built into names and numbers sent as values are easy to mix up. StartGame(2, 7) puts the
// map into the parameter, "Map_2", and the stage into the text "Stage_7". UpgradeHeroLevel(2, 11)
// sends a real 11, whereas UpgradeBowLevel(4, 9) sends the text "Level_9".
TEST_F(AnalyticsTest, EveryEventHasItsExactNameParameterAndValueForm) {
  struct Case {
    // Kept as a function so that the event is logged inside the loop, after the record has been
    // cleared.
    std::function<void()> log;
    // Name, parameter and value come first. V{} means no value, and int64_t is spelled out so that
    // the value is held as an integer and not as text.
    AnalyticsEvent expected;
  } cases[] = {
      {[] { AnalyticsEvents::OpenGame(); }, {"Open GAME", "", V{}, 0}},
      {[] { AnalyticsEvents::BackGlobal("SettingPopup"); },
       {"BackGlobal", "CurrentGUI", V{"SettingPopup"}, 0}},
      {[] { AnalyticsEvents::StartGame(2, 7); }, {"StartGame", "Map_2", V{"Stage_7"}, 0}},
      {[] { AnalyticsEvents::MenuButton("Daily_Reward"); },
       {"MenuButton", "Daily_Reward", V{int64_t{1}}, 0}},
      {[] { AnalyticsEvents::MainGUI("UpgradeBow"); }, {"MainGUI", "UpgradeBow", V{int64_t{1}}, 0}},
      {[] { AnalyticsEvents::ChangeTABShop(1); },
       {"ChangeTABShop", "AlreadyOpenTABShop", V{int64_t{1}}, 0}},
      {[] { AnalyticsEvents::TopButton("Gold_Button"); },
       {"TopButton", "Gold_Button", V{int64_t{1}}, 0}},
      {[] { AnalyticsEvents::SettingVibrate(false); }, {"Setting", "Vibrate_State", V{"False"}, 0}},
      {[] { AnalyticsEvents::SettingVibrate(true); }, {"Setting", "Vibrate_State", V{"True"}, 0}},
      {[] { AnalyticsEvents::SettingButton("Rate_Us"); }, {"Setting", "Rate_Us", V{int64_t{1}}, 0}},
      {[] { AnalyticsEvents::SelectLanguage("Vietnamese"); },
       {"Select_Language", "Change", V{"Vietnamese"}, 0}},
      {[] { AnalyticsEvents::AchievementClaim(12); }, {"Achievement", "Claim", V{"ID_12"}, 0}},
      {[] { AnalyticsEvents::DailyGiftSpecialDay(); },
       {"Daily_Gift", "Special_Day", V{int64_t{1}}, 0}},
      {[] { AnalyticsEvents::DailyGiftNormalDay(3); }, {"Daily_Gift", "Normal_Day", V{"Day_3"}, 0}},
      {[] { AnalyticsEvents::SpinClick("Click_Spin_Video"); },
       {"Spin_Screen", "Click_Spin_Video", V{int64_t{1}}, 0}},
      {[] { AnalyticsEvents::FreeSpin(false); },
       {"Spin_Screen", "Free_Spin", V{"Not_Enough_Ticket"}, 0}},
      {[] { AnalyticsEvents::SpinByGem(true); }, {"Spin_Screen", "Spin_By_Gem", V{"Play"}, 0}},
      {[] { AnalyticsEvents::SpinByGem(false); },
       {"Spin_Screen", "Spin_By_Gem", V{"Not_Enough_Gem"}, 0}},
      {[] { AnalyticsEvents::ShopClickFreeCoin(); },
       {"Shop_Screen", "Click_Free_Coin", V{int64_t{1}}, 0}},
      {[] { AnalyticsEvents::ShopReceiveFreeGold(250); },
       {"Shop_Screen", "Receive_Free_Gold", V{"Value_250"}, 0}},
      {[] { AnalyticsEvents::ShopTabGold(); }, {"Shop_Screen", "TAB", V{"GOLD"}, 0}},
      {[] { AnalyticsEvents::ItemShop("Gold_Buy_Failed", 90); },
       {"ItemShop", "Gold_Buy_Failed", V{"Package_90"}, 0}},
      {[] { AnalyticsEvents::GameResultHome(4); }, {"Game_Result", "Home", V{"At_Level_4"}, 0}},
      {[] { AnalyticsEvents::GameResultButton("Replay"); },
       {"Game_Result", "Replay", V{int64_t{1}}, 0}},
      {[] { AnalyticsEvents::GameResultVideo("Multi_x4_Coin", 400); },
       {"Game_Result", "Multi_x4_Coin", V{"Value_400"}, 0}},
      {[] { AnalyticsEvents::ContinueGame("See_Video"); },
       {"Continue_Game", "See_Video", V{int64_t{1}}, 0}},
      {[] { AnalyticsEvents::OutOfArrowClose(); },
       {"Out_Of_Arrow", "Close_Arrow_Popup", V{int64_t{1}}, 0}},
      {[] { AnalyticsEvents::OutOfArrowOk("See_Video"); },
       {"Out_Of_Arrow", "Click_OK_State", V{"See_Video"}, 0}},
      {[] { AnalyticsEvents::OutOfArrowAtLevel(5); },
       {"Out_Of_Arrow", "At_Level", V{"Level_5"}, 0}},
      {[] { AnalyticsEvents::WinGame(6); }, {"Win_Game", "Next_Level", V{"Level_6"}, 0}},
      {[] { AnalyticsEvents::CloseGame(6); }, {"Close_Game", "At_Level", V{"Level_6"}, 0}},
      {[] { AnalyticsEvents::BoosterItem("Click_Three_Arrow"); },
       {"Booster_Item", "Click_Three_Arrow", V{int64_t{1}}, 0}},
      {[] { AnalyticsEvents::UpgradeHeroLevel(2, 11); },
       {"UpgradeHero", "Hero_2", V{int64_t{11}}, 0}},
      {[] { AnalyticsEvents::UpgradeHeroGlory(2, 3); },
       {"UpgradeHero_2", "Glory_level", V{int64_t{3}}, 0}},
      {[] { AnalyticsEvents::UpgradeHeroEvolution(2, 1); },
       {"UpgradeHero_2", "Evolution_Level", V{int64_t{1}}, 0}},
      {[] { AnalyticsEvents::UpgradeHeroClick(2, "Not_Enough_Gold"); },
       {"UpgradeHero", "Hero_2", V{"Not_Enough_Gold"}, 0}},
      {[] { AnalyticsEvents::UnlockHero(3, "Successful"); },
       {"Unlock_Hero", "Hero_3", V{"Successful"}, 0}},
      {[] { AnalyticsEvents::ApplyHero(3); }, {"Apply_Hero", "Hero_3", V{int64_t{1}}, 0}},
      {[] { AnalyticsEvents::ApplyBow(4); }, {"Apply_Hero", "BOW_4", V{int64_t{1}}, 0}},
      {[] { AnalyticsEvents::UpgradeBowLevel(4, 9); },
       {"Upgrade_Bow_4", "Bow_Level", V{"Level_9"}, 0}},
      {[] { AnalyticsEvents::UpgradeBowNotEnoughGold(4); },
       {"Upgrade_BOW", "Bow_Hero_4", V{"Not_Enough_Gold"}, 0}},
  };
  for (const Case& c : cases) {
    // Names the event in a failure message; the line number would be the same for the whole table.
    SCOPED_TRACE(c.expected.name + " / " + c.expected.parameter);
    Analytics::ClearRecorded();
    c.log();
    // Exactly one event per call, and the test stops here if there is none, because the next line
    // reads index 0.
    ASSERT_EQ(Analytics::Recorded().size(), 1u);
    EXPECT_EQ(Analytics::Recorded()[0], c.expected);
  }
}

TEST_F(AnalyticsTest, FileHoldsOneJsonLinePerEventWithNumbersKeptAsNumbers) {
  Analytics::SetProvider(std::make_unique<AnalyticsFileProvider>(dir / "analytics.jsonl"));
  Analytics::LogEvent("Open GAME");
  Analytics::LogEvent("MenuButton", "Spin", 1);
  // The quotes and the line break have to be escaped in the file. A raw line break would split
  // this event over two lines and neither would parse.
  Analytics::LogEvent("Select_Language", "Change", "Tiếng Việt \"quoted\"\nline");
  auto lines = Lines(dir / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["name"], "Open GAME");
  // An event logged by name alone still has both keys, with null in them.
  EXPECT_TRUE(lines[0]["parameter"].is_null());
  EXPECT_TRUE(lines[0]["value"].is_null());
  EXPECT_EQ(lines[1]["value"], 1);
  // Checked separately because the JSON library also treats 1.0 as equal to 1.
  EXPECT_TRUE(lines[1]["value"].is_number_integer());
  EXPECT_EQ(lines[2]["value"], "Tiếng Việt \"quoted\"\nline");
  std::string time = lines[0]["time"];
  // The date takes 10 characters, the T 1, the time 8, the point with milliseconds 4 and the Z 1,
  // which makes 24.
  EXPECT_EQ(time.size(), 24u);  // 2026-12-23T21:30:00.123Z
  EXPECT_EQ(time.back(), 'Z');
}

TEST_F(AnalyticsTest, AnUnwritableFileIsReportedOnceAndEventsGoOn) {
  fs::create_directories(dir / "analytics.jsonl");  // a folder where the file should be
  Analytics::SetProvider(std::make_unique<AnalyticsFileProvider>(dir / "analytics.jsonl"));
  // Five failed writes must give one warning, and all five events must still be recorded in
  // memory.
  for (int i = 0; i < 5; ++i) Analytics::LogEvent("MenuButton", "Spin", 1);
  int warnings = 0;
  for (const auto& line : log())
    if (line.find("cannot write analytics") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(Analytics::Recorded().size(), 5u);
}

// Events wait in the provider until kBatchSize of them have gathered or kBatchSeconds have passed,
// and then go out as one POST. Both triggers are tried here, one request each.
TEST_F(AnalyticsTest, BatchesArePostedToTheEndpointOffTheMainThread) {
  LoopbackServer server;
  // Status 204 is a success without a body.
  server.Reply(204, "");
  auto provider =
      std::make_unique<AnalyticsFileProvider>(dir / "analytics.jsonl", server.url() + "/collect");
  // Taken before the move, since the manager owns the provider afterwards. It may be used as long
  // as that provider stays set.
  AnalyticsFileProvider* p = provider.get();
  Analytics::SetProvider(std::move(provider));
  // Stops one event short of a full batch, so the waiting count below shows that nothing has been
  // sent yet.
  for (size_t i = 0; i + 1 < AnalyticsFileProvider::kBatchSize; ++i)
    Analytics::LogEvent("Shop_Screen", "TAB", "GOLD");
  EXPECT_EQ(p->waiting(), AnalyticsFileProvider::kBatchSize - 1);
  Analytics::LogEvent("Win_Game", "Next_Level", "Level_1");  // fills the batch
  // The request is sent from another thread, so the test has to wait for its arrival before it
  // reads the list.
  ASSERT_TRUE(server.WaitForRequests(1));
  Analytics::LogEvent("MenuButton", "Spin", 1);
  // Handing over the whole interval in one tick sends the single event without any real waiting.
  Analytics::Tick(AnalyticsFileProvider::kBatchSeconds);  // a lone event goes out in time too
  ASSERT_TRUE(server.WaitForRequests(2));
  auto requests = server.requests();
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].target, "/collect");
  EXPECT_EQ(requests[0].headers["content-type"], "application/json");
  auto batch = nlohmann::json::parse(requests[0].body);
  // The body is a JSON array in the order of logging: the event that filled the batch is its last
  // element.
  ASSERT_EQ(batch.size(), AnalyticsFileProvider::kBatchSize);
  EXPECT_EQ(batch.back()["value"], "Level_1");
  EXPECT_EQ(nlohmann::json::parse(requests[1].body).size(), 1u);
  // Posting does not replace the file, which holds the full batch and the lone event.
  EXPECT_EQ(Lines(dir / "analytics.jsonl").size(), AnalyticsFileProvider::kBatchSize + 1);
}

}  // namespace
