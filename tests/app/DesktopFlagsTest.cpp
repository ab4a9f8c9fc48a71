// The flags every desktop game has, and the one version the build is given.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "CommandLine.hpp"

namespace {

// Checks the command line from two sides: app::ParseCommandLine is called directly for the option
// values, and the built program is run through a shell for what it prints and the code it exits
// with. Slurp reads the project's CMake file, so the printed version is compared with the one the
// build is given, not with a copy kept here.
std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Runs a command and returns what it printed on stdout, and its exit code.
std::pair<std::string, int> Capture(const std::string& cmd) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return {"", -1};
  std::array<char, 256> buf;
  while (fgets(buf.data(), buf.size(), p)) out += buf.data();
  // pclose gives a wait status, not an exit code, so it is unpacked below; a shell ended by a
  // signal counts as -1.
  int status = pclose(p);
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(DesktopFlags, WindowModeMuteAndVersion) {
  struct Case {
    std::vector<std::string> args;
    // Empty means that neither window flag was given, which differs from false, the result of
    // --windowed.
    std::optional<bool> fullscreen;
    bool mute;
    bool version;
  };
  const Case cases[] = {
      {{}, std::nullopt, false, false},
      {{"--fullscreen"}, true, false, false},
      {{"--windowed"}, false, false, false},
      {{"--fullscreen", "--windowed"}, false, false, false},  // the last one wins
      {{"--windowed", "--fullscreen", "--mute"}, true, true, false},
      {{"--version"}, std::nullopt, false, true},
  };
  for (const Case& c : cases) {
    auto r = app::ParseCommandLine(c.args);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.options.fullscreen, c.fullscreen);
    EXPECT_EQ(r.options.mute, c.mute);
    EXPECT_EQ(r.version, c.version);
  }
}

TEST(DesktopFlags, VersionComesFromTheBuildsOneVersion) {
  std::smatch m;
  std::string cmake = Slurp(STAIRSHOT_SOURCE_DIR "/CMakeLists.txt");
  // Group 1 takes digits and dots only: "VERSION 1.2.3" gives "1.2.3".
  ASSERT_TRUE(std::regex_search(cmake, m, std::regex(R"(project\(stairshot VERSION ([0-9.]+))")));
  auto [out, code] = Capture(std::string(STAIRSHOT_BINARY) + " --version");
  EXPECT_EQ(code, 0);
  EXPECT_EQ(out, "stairshot " + m[1].str() + "\n");
}

TEST(DesktopFlags, UsageNamesEveryDesktopFlag) {
  const std::string usage = app::Usage();
  for (const char* flag : {"--fullscreen", "--windowed", "--mute", "--version", "--help"})
    EXPECT_NE(usage.find(flag), std::string::npos) << flag;
  // Capture reads stdout alone, so stderr is joined to it here.
  auto [out, code] = Capture(std::string(STAIRSHOT_BINARY) + " --no-such-flag 2>&1");
  EXPECT_EQ(code, 2);
  EXPECT_NE(out.find("usage: stairshot"), std::string::npos) << out;
}

}  // namespace
