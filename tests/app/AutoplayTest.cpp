// The autoplay bot through the real program: stage results, their order and the saved
// progress between runs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct RunResult {
  int code = -1;
  std::vector<std::string> stages;  // the "stage …" lines, in order
};

RunResult Autoplay(const std::string& args, const fs::path& dataDir) {
  std::string cmd = std::string(STAIRSHOT_BINARY) +
                    " --headless --autoplay --size 180x320 --data-dir " + dataDir.string() + " " +
                    args + " 2>/dev/null";
  RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char line[512];
  while (fgets(line, sizeof line, p)) {
    std::string s(line);
    if (s.rfind("stage ", 0) == 0) r.stages.push_back(s.substr(0, s.find('\n')));
  }
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

fs::path FreshDir(const std::string& name) {
  fs::path p = fs::temp_directory_path() / ("stairshot-auto-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

// Rounds of a shipped stage: runs of equal round keys in its wave file.
int RoundsInWaveFile(int map, int stage) {
  fs::path f = fs::path(STAIRSHOT_SOURCE_DIR) / "assets/data/maps" /
               ("map" + std::to_string(map)) / ("stage" + std::to_string(stage) + ".txt");
  FILE* in = fopen(f.c_str(), "r");
  if (!in) return -1;
  char line[512];
  int rounds = 0;
  std::string last;
  bool header = true;
  while (fgets(line, sizeof line, in)) {
    if (header) {
      header = false;
      continue;
    }
    std::string s(line);
    if (std::count(s.begin(), s.end(), ',') < 7) continue;
    std::string key = s.substr(0, s.find(','));
    if (rounds == 0 || key != last) ++rounds;
    last = key;
  }
  fclose(in);
  return rounds;
}

const std::regex kLine(R"(stage (\d+)-(\d+): (victory|defeat) rounds (\d+)/(\d+) arrows (\d+) hp (\d+))");

TEST(Autoplay, WinsTheFirstStage) {
  fs::path dir = FreshDir("first");
  RunResult r = Autoplay("--seed 1 --stages 1", dir);
  EXPECT_EQ(r.code, 0);
  ASSERT_EQ(r.stages.size(), 1u);
  std::smatch m;
  ASSERT_TRUE(std::regex_match(r.stages[0], m, kLine)) << r.stages[0];
  EXPECT_EQ(m[1], "1");
  EXPECT_EQ(m[2], "1");
  EXPECT_EQ(m[3], "victory") << r.stages[0];
  EXPECT_EQ(m[4], m[5]);
  fs::remove_all(dir);
}

TEST(Autoplay, PlaysTheFirstStagesInOrderAndResumesWhereItStopped) {
  fs::path dir = FreshDir("resume");
  RunResult first = Autoplay("--seed 7 --stages 3", dir);
  ASSERT_EQ(first.code, 0);
  ASSERT_EQ(first.stages.size(), 3u);
  // Victories move on one stage; a defeat replays the same stage.
  int expectStage = 1;
  for (const std::string& s : first.stages) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(s, m, kLine)) << s;
    EXPECT_EQ(std::stoi(m[1]), 1) << s;
    EXPECT_EQ(std::stoi(m[2]), expectStage) << s;
    EXPECT_EQ(std::stoi(m[5]), RoundsInWaveFile(1, expectStage)) << s;
    if (m[3] == "victory") ++expectStage;
  }
  // The next run starts at the stage the first one reached.
  RunResult second = Autoplay("--seed 7 --stages 1", dir);
  ASSERT_EQ(second.stages.size(), 1u);
  std::smatch m;
  ASSERT_TRUE(std::regex_match(second.stages[0], m, kLine)) << second.stages[0];
  EXPECT_EQ(std::stoi(m[2]), expectStage);
  fs::remove_all(dir);
}

// A seeded run repeats from the real start (loader, menu, battle), whatever the machine
// is doing: music that finishes rendering on a worker must not move the battle's draws.
TEST(Autoplay, ASeededRunFromTheRealStartRepeats) {
  fs::path a = FreshDir("repeat-a");
  fs::path b = FreshDir("repeat-b");
  RunResult first = Autoplay("--seed 1 --stages 3", a);
  RunResult second = Autoplay("--seed 1 --stages 3", b);
  ASSERT_EQ(first.code, 0);
  ASSERT_EQ(first.stages.size(), 3u);
  EXPECT_EQ(first.stages, second.stages);
  fs::remove_all(a);
  fs::remove_all(b);
}

}  // namespace
