// Where the program finds its shipped files: installed, beside a build, or pointed at.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/AssetRoot.hpp"
#include "engine/core/Log.hpp"

namespace fs = std::filesystem;

namespace {

TEST(AssetRoot, FoundBesideTheProgramWhereverItWasInstalled) {
  const fs::path t =
      fs::temp_directory_path() / ("stairshot-assetroot-" + std::to_string(getpid()));
  fs::remove_all(t);
  // An install prefix, a build folder inside a source tree, and a folder of custom files.
  fs::create_directories(t / "prefix/bin");
  fs::create_directories(t / "prefix/share/stairshot/data");
  fs::create_directories(t / "tree/build");
  fs::create_directories(t / "tree/assets/data");
  fs::create_directories(t / "mine/data");
  fs::create_directories(t / "empty/sprites");  // no tables: not a root
  fs::create_directories(t / "lonely/bin");

  struct Case {
    const char* name;
    fs::path exeDir;
    std::string env;
    fs::path expected;
  };
  const Case cases[] = {
      {"installed", t / "prefix/bin", "", t / "prefix/share/stairshot"},
      {"build in the source tree", t / "tree/build", "", t / "tree/assets"},
      {"the variable wins", t / "prefix/bin", (t / "mine").string(), t / "mine"},
      {"a variable without tables is passed over", t / "prefix/bin", (t / "empty").string(),
       t / "prefix/share/stairshot"},
  };
  const auto level = engine::Debug::minLevel;
  engine::Debug::minLevel = engine::LogLevel::Error;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(engine::FindAssetRoot(c.exeDir, c.env), c.expected);
  }
  // Nothing near the program: the build's own tree still has the files.
  EXPECT_TRUE(fs::is_directory(engine::FindAssetRoot(t / "lonely/bin", "") / "data"));
  engine::Debug::minLevel = level;
  EXPECT_TRUE(fs::is_directory(engine::AssetRoot() / "sprites"));
  fs::remove_all(t);
}

}  // namespace
