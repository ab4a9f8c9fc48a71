// Runs the real program headless, the way CI and players start it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <set>
#include <string>

#include "CommandLine.hpp"

namespace fs = std::filesystem;

namespace {

// Starts the built program through the shell and judges it by its exit code and the files it
// leaves: 0 for a good run, 2 for bad flags, 3 for broken data. A program ended by a signal gives
// -1, which matches none of them. Arguments reach the shell unquoted, so paths must hold no
// spaces. The last test calls the flag parser directly, without a process.
int RunProgram(const std::string& args) {
  std::string cmd = std::string(STAIRSHOT_BINARY) + " " + args + " >/dev/null 2>&1";
  int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

fs::path ProgramDir(const std::string& name) {
  fs::path p = fs::temp_directory_path() / ("stairshot-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

TEST(Program, HeadlessScreenshotIsNotBlank) {
  fs::path dir = ProgramDir("shot");
  fs::path png = dir / "out.png";
  ASSERT_EQ(RunProgram("--headless --frames 30 --size 270x480 --data-dir " + dir.string() +
                       " --screenshot " + png.string()),
            0);
  SDL_Surface* s = IMG_Load(png.string().c_str());
  ASSERT_NE(s, nullptr) << IMG_GetError();
  EXPECT_EQ(s->w, 270);
  EXPECT_EQ(s->h, 480);
  // Converted so that each pixel is one 32-bit value, whatever format the PNG was loaded in.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  std::set<uint32_t> colours;
  auto* px = static_cast<uint32_t*>(rgba->pixels);
  // Samples every seventh pixel both ways, 39 by 69 points at 270x480. The pitch is in bytes,
  // hence the division by 4 to step a row.
  for (int y = 0; y < rgba->h; y += 7)
    for (int x = 0; x < rgba->w; x += 7) colours.insert(px[y * (rgba->pitch / 4) + x]);
  EXPECT_GT(colours.size(), 20u) << "a blank or flat frame";
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(s);
  fs::remove_all(dir);
}

TEST(Program, BadFlagsExitWithUsageCode) {
  // The unknown scene is well formed as a flag, yet must end with the same code. Its frame limit
  // keeps the run short should the name be accepted.
  for (const char* args : {"--bogus", "--frames", "--frames -3", "--size 100", "--size 0x0",
                           "--seed abc", "--scene no-such-scene --headless --frames 1"}) {
    SCOPED_TRACE(args);
    EXPECT_EQ(RunProgram(args), 2);
  }
}

TEST(Program, BrokenTableStopsTheStartAndNamesTheCell) {
  fs::path dir = ProgramDir("baddata");
  fs::path data = dir / "data";
  // Works on a copy, so the source tables stay as they are.
  fs::copy(fs::path(STAIRSHOT_SOURCE_DIR) / "assets/data", data, fs::copy_options::recursive);
  // Line 3 of a bow table gets a price that is not an item.
  fs::path table = data / "bow_0_levels.csv";
  std::string text;
  {
    std::ifstream in(table);
    std::stringstream ss;
    ss << in.rdbuf();
    text = ss.str();
  }
  size_t l2 = text.find('\n', text.find('\n') + 1);
  size_t l3 = text.find('\n', l2 + 1);
  text.replace(l2 + 1, l3 - l2 - 1, "1,2,oops,4");
  // The temporary stream closes at the end of this statement, so the table is fully written before
  // the program reads it.
  std::ofstream(table, std::ios::trunc) << text;
  fs::path log = dir / "stderr.txt";
  std::string cmd = "STAIRSHOT_DATA_ROOT=" + data.string() + " " + STAIRSHOT_BINARY +
                    " --headless --frames 3 --data-dir " + dir.string() + " 2>" + log.string();
  int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  std::ifstream in(log);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_NE(ss.str().find("bow_0_levels.csv:3:3:"), std::string::npos) << ss.str();
  fs::remove_all(dir);
}

// The list starts with the first flag; no program name comes before it.
TEST(CommandLine, ParsesEveryFlag) {
  auto r = app::ParseCommandLine({"--headless", "--frames", "12", "--screenshot", "a.png",
                                  "--size", "720x1280", "--data-dir", "/tmp/x", "--seed", "9",
                                  "--scene", "gallery", "--autoplay", "--stages", "3",
                                  "--test-mode"});
  ASSERT_TRUE(r.ok) << r.error;
  const auto& o = r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 12);
  EXPECT_EQ(o.screenshot, "a.png");
  EXPECT_EQ(o.width, 720);
  EXPECT_EQ(o.height, 1280);
  EXPECT_EQ(o.dataDir, "/tmp/x");
  EXPECT_EQ(o.seed, 9u);
  EXPECT_EQ(o.scene, "gallery");
  EXPECT_TRUE(o.autoplay);
  EXPECT_EQ(o.stages, 3);
  EXPECT_TRUE(o.testMode);
}

}  // namespace
