// The services through the real program: what a player's run leaves in the data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "services/LoopbackServer.hpp"

namespace fs = std::filesystem;

namespace {

// The process id in the name keeps two test processes running at once out of each other's folder.
// Anything left under the same name is deleted first, so that old analytics or log lines cannot
// mix with new ones. The nested config folder is made here because an ofstream creates a file but
// not its parent folders.
fs::path FreshDir(const std::string& name) {
  fs::path p =
      fs::temp_directory_path() / ("stairshot-svc-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(p);
  fs::create_directories(p / "config" / "stairshot");
  return p;
}

// Runs the game with its own config folder and none of the player's service variables.
std::vector<std::string> RunGame(const fs::path& dir, const std::string& args) {
  // The shell splits this string into words, so args may hold several options at once. Unsetting
  // the service variables and pointing XDG_CONFIG_HOME into dir means the run depends on the
  // test's files and not on the developer's own setup. Stderr is dropped, which leaves stdout for
  // the stage lines.
  std::string cmd =
      "env -u STAIRSHOT_REMOTE_CONFIG_URL -u STAIRSHOT_ISSUE_URL -u STAIRSHOT_ISSUE_TOKEN "
      "-u STAIRSHOT_ANALYTICS_URL -u STAIRSHOT_VIDEO_ADS XDG_CONFIG_HOME=" +
      (dir / "config").string() + " " + STAIRSHOT_BINARY +
      " --headless --size 180x320 --data-dir " + dir.string() + " " + args + " 2>/dev/null";
  std::vector<std::string> stages;
  // If the shell cannot be started the list stays empty, and the battle test then fails on its
  // size check.
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return stages;
  char line[512];
  // Reading to the end and then calling pclose waits for the game to exit, so its analytics and
  // log files are complete when this returns. Lines that do not begin with "stage " are skipped,
  // and the newline is cut off.
  while (fgets(line, sizeof line, p))
    if (std::string s(line); s.rfind("stage ", 0) == 0) stages.push_back(s.substr(0, s.find('\n')));
  pclose(p);
  return stages;
}

// A file that does not exist gives an empty list and no error, so the caller's own checks have to
// notice it.
std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The seed and the bot make the run repeatable, so the whole event list can be compared as text.
// If an assertion stops the test early, the folder stays behind for inspection.
TEST(ServicesProgram, ScriptedBattleLeavesTheExactAnalyticsLines) {
  fs::path dir = FreshDir("battle");
  std::vector<std::string> stages = RunGame(dir, "--autoplay --seed 1 --stages 2");
  ASSERT_EQ(stages.size(), 2u);
  ASSERT_EQ(stages[0].rfind("stage 1-1: victory", 0), 0u) << stages[0];
  ASSERT_EQ(stages[1].rfind("stage 1-2: victory", 0), 0u) << stages[1];
  std::vector<std::string> events;
  for (const std::string& line : Lines(dir / "analytics.jsonl")) {
    // The ordered type keeps the keys as they stand in the file, so dump gives back name,
    // parameter, value in that order. The plain json type would sort them and hide a change of
    // order.
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(line);
    // The time has to be the first key. It differs from run to run, so it is taken out before the
    // comparison.
    ASSERT_EQ(j.begin().key(), "time");
    j.erase("time");
    events.push_back(j.dump());
  }
  // Comparing whole lists checks order, count and value types together: a level written as "2"
  // instead of 2 would fail.
  EXPECT_EQ(events, (std::vector<std::string>{
                        R"({"name":"Open GAME","parameter":null,"value":null})",
                        R"({"name":"StartGame","parameter":"Map_0","value":"Stage_0"})",
                        R"({"name":"Win_Game","parameter":"Next_Level","value":"Level_1"})",
                        // The bot goes home with its first pay and buys three hero levels.
                        R"({"name":"Game_Result","parameter":"Home","value":"At_Level_1"})",
                        R"({"name":"MainGUI","parameter":"UpgradeHero","value":1})",
                        R"({"name":"Change_Hero_Index","parameter":"Slot_Status","value":"UNLOCKED"})",
                        R"({"name":"UpgradeHero","parameter":"Hero_0","value":"Click_Upgrade"})",
                        R"({"name":"UpgradeHero","parameter":"Hero_0","value":2})",
                        R"({"name":"UpgradeHero","parameter":"Hero_0","value":"Click_Upgrade"})",
                        R"({"name":"UpgradeHero","parameter":"Hero_0","value":3})",
                        R"({"name":"UpgradeHero","parameter":"Hero_0","value":"Click_Upgrade"})",
                        R"({"name":"UpgradeHero","parameter":"Hero_0","value":4})",
                        R"({"name":"MainGUI","parameter":"Home","value":1})",
                        R"({"name":"StartGame","parameter":"Map_0","value":"Stage_1"})",
                        R"({"name":"Win_Game","parameter":"Next_Level","value":"Level_2"})",
                        R"({"name":"Game_Result","parameter":"Next_Level","value":1})",
                    }));
  // The log file of the run sits beside it, with the engine's prefixes.
  std::vector<std::string> log = Lines(dir / "stairshot.log");
  // Without this check an empty or missing log would pass the loop below unnoticed.
  ASSERT_FALSE(log.empty());
  for (const std::string& l : log)
    EXPECT_TRUE(l.rfind("Info : ", 0) == 0 || l.rfind("Warning : ", 0) == 0 ||
                l.rfind("Error : ", 0) == 0)
        << l;
  fs::remove_all(dir);
}

TEST(ServicesProgram, RemoteConfigurationFromTheSettingsFileIsFetchedAtStart) {
  fs::path dir = FreshDir("remote");
  LoopbackServer server;
  // The value of apiInfor_android is itself JSON stored as text, hence the escaped quotes. Once
  // the outer object is parsed the escapes are gone, which is the form looked for in the log
  // further down.
  server.Reply(200,
               R"({"apiInfor_android": "{\"version\":\"99.0.0\",\"gameName\":\"Stairshot\"}"})");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the game starts.
  std::ofstream(dir / "config" / "stairshot" / "settings.json")
      << R"({"remote_config_url": ")" << server.url() << R"(/rc", "service_debug_log": true})";
  // This blocks until the game has exited, so the request count checked next is final.
  RunGame(dir, "--frames 600");
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].target, "/rc");
  // The two messages are separate log lines, so each flag is collected over the whole file. The
  // first must start its line, while the second may stand anywhere in one.
  bool loaded = false, read = false;
  for (const std::string& l : Lines(dir / "stairshot.log")) {
    loaded = loaded || l.rfind("Info : Remote data loaded and ready (last fetch time ", 0) == 0;
    read = read || l.find("Value: {\"version\":\"99.0.0\"") != std::string::npos;
  }
  EXPECT_TRUE(loaded);
  EXPECT_TRUE(read);
  fs::remove_all(dir);
}

}  // namespace
