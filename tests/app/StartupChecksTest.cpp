// What the program does before it starts a game: every flag is checked first, and broken
// game data stops a headless run at once. Neither touches the saves.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "../engine/store/TempDir.hpp"

namespace fs = std::filesystem;

namespace {

struct Outcome {
  int code = -1;
  std::string err;
  double seconds = 0;
};

// Runs the program with `args`; `timeout` kills one that does not stop by itself.
Outcome RunProgram(const std::string& env, const std::string& args, const fs::path& dir) {
  const fs::path errFile = dir / "stderr.txt";
  std::string cmd = env + " timeout -s KILL 30 " + STAIRSHOT_BINARY + " " + args +
                    " >/dev/null 2>" + errFile.string();
  auto t0 = std::chrono::steady_clock::now();
  int status = std::system(cmd.c_str());
  Outcome r;
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.err = testing_store::ReadFile(errFile);
  return r;
}

TEST(StartupChecks, ABadFlagPrintsTheUsageAndExits2BeforeTouchingTheSaves) {
  struct Case {
    const char* args;
    const char* says;
  } cases[] = {
      {"--scene no-such-scene --headless --frames 1", "gallery"},  // the list of names
      {"--headless --autoplay --stages 4294967296", "--stages"},
      {"--headless --stages -1", "--stages"},
      {"--headless --frames 99999999999999999999", "--frames"},
      {"--headless --size 99999x10", "--size"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    testing_store::TempDir tmp;
    const fs::path saves = tmp.path() / "saves";
    Outcome r = RunProgram("", std::string(c.args) + " --data-dir " + saves.string(), tmp.path());
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("usage: stairshot"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(saves)) << "the store was created";
    EXPECT_LT(r.seconds, 10);
  }
}

TEST(StartupChecks, BrokenGameDataStopsAHeadlessRunAtOnceWithCode3) {
  testing_store::TempDir tmp;
  const fs::path data = tmp.path() / "data";
  fs::copy(fs::path(STAIRSHOT_SOURCE_DIR) / "assets/data", data, fs::copy_options::recursive);
  std::ofstream(data / "heroes.csv", std::ios::trunc) << "";
  const fs::path saves = tmp.path() / "saves";
  // No frame limit: an autoplay run that waited for its stages would never end.
  for (const char* args : {"--headless --autoplay", "--headless"}) {
    SCOPED_TRACE(args);
    Outcome r = RunProgram("STAIRSHOT_DATA_ROOT=" + data.string(),
                           std::string(args) + " --data-dir " + saves.string(), tmp.path());
    EXPECT_EQ(r.code, 3);
    EXPECT_NE(r.err.find("heroes.csv"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(saves / "prefs.sqlite")) << "broken data must not touch the saves";
  }
}

}  // namespace
