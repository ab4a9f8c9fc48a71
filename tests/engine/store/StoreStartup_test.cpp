// The program opens its store from --data-dir at start-up and closes it cleanly at exit.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "engine/store/TempDir.hpp"

namespace {

namespace fs = std::filesystem;
using testing_store::ReadFile;
using testing_store::TempDir;

struct GameRun {
  int code = -1;
  std::string output;
};

// Runs the program through the shell with its error stream folded into the captured output, so a
// search of the output sees both. The path stands between single quotes and therefore must not
// contain one. If the process cannot be started, the code stays -1, which the tests' comparison
// with 0 turns into a failure.
GameRun RunGame(const fs::path& dataDir) {
  std::string cmd = std::string("'") + STAIRSHOT_BINARY + "' --headless --frames 2 --data-dir '" +
                    dataDir.string() + "' 2>&1";
  GameRun r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  int status = pclose(p);
  // pclose gives a wait status, not an exit code, so it has to be unpacked; an end by signal has
  // no exit code and becomes -1.
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

TEST(StoreStartup, CreatesTheStoreInTheDataDirAndClosesItAtExit) {
  TempDir tmp;
  // Neither level exists yet, so the program has to create both.
  const fs::path dir = tmp.path() / "nested" / "saves";
  GameRun r = RunGame(dir);
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_EQ(r.output.find("Error : "), std::string::npos) << r.output;
  EXPECT_TRUE(fs::is_regular_file(dir / "prefs.sqlite"));
  // A clean close folds the log into the file and removes it.
  EXPECT_FALSE(fs::exists(dir / "prefs.sqlite-wal"));
}

TEST(StoreStartup, DamagedStoreIsReportedAndTheGameStillRuns) {
  TempDir tmp;
  testing_store::WriteFile(tmp.path() / "prefs.sqlite", "this is not a database at all");
  GameRun r = RunGame(tmp.path());
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("Error : PlayerPrefs"), std::string::npos) << r.output;
  int kept = 0;
  for (const auto& e : fs::directory_iterator(tmp.path())) {
    // rfind with position 0 can only match at the start, which makes it a prefix test.
    if (e.path().filename().string().rfind("prefs.sqlite.bad-", 0) == 0) {
      ++kept;
      EXPECT_EQ(ReadFile(e.path()), "this is not a database at all");
    }
  }
  EXPECT_EQ(kept, 1);
}

TEST(StoreStartup, UnusableDataDirIsReportedAndTheGameStillRuns) {
  TempDir tmp;
  testing_store::WriteFile(tmp.path() / "file", "x");
  // The parent is a regular file, so no folder can be made there.
  GameRun r = RunGame(tmp.path() / "file" / "saves");
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_NE(r.output.find("Error : "), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("memory"), std::string::npos) << r.output;
}

}  // namespace
