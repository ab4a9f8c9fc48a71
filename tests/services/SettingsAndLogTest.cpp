/*
 * Checks how service settings are read from JSON and the environment, how the log file is written
 * and rotated, and how the frame time display behaves. The settings tests change real environment
 * variables through a scoped helper that puts the old values back, because the variables are
 * shared by the whole process. Tests that need files work in a temporary folder of their own and
 * delete it at the end. The log and display tests run on the platform services fixture, which also
 * supplies the frames that drive the display.
 */
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Label.hpp"
#include "services/Log.hpp"
#include "services/PlatformServicesFixture.hpp"
#include "services/ShowFPS.hpp"

namespace fs = std::filesystem;

namespace {

// Returns an empty folder whose name holds the process id, so that parallel runs do not collide.
fs::path SettingsDir(const std::string& name) {
  fs::path p = fs::temp_directory_path() / ("stairshot-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

// Sets an environment variable for the scope of one test.
struct Env {
  // A null value removes the variable for the scope, which shields a test from whatever the
  // machine has set.
  Env(const char* name, const char* value) : name_(name) {
    // The old text is copied because setenv and unsetenv may invalidate the pointer getenv
    // returned. The comma puts both assignments under the if.
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~Env() {
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }
  // Held as a pointer and used again in the destructor, so the name must outlive the object. The
  // tests pass string literals.
  const char* name_;
  std::string old_;
  // Tells a variable that was unset from one that was set to empty text, since the two are
  // restored differently.
  bool had_ = false;
};

TEST(ServiceSettingsTest, FileValuesThenEnvironmentOverrides) {
  fs::path dir = SettingsDir("settings");
  std::ofstream(dir / "settings.json") << R"({
    "remote_config_url": "https://config.example/app.json",
    "issue_url": "https://gitlab.example",
    "issue_token": "from-file",
    "video_ads": false,
    "remote_config_timeout": 2.5,
    "unknown_key": 1
  })";
  // The token is in both places, and the environment must win. The store page address is in the
  // environment alone, and the variables set to null leave the file's values standing. The unknown
  // key in the file must not count as a problem.
  Env token("STAIRSHOT_ISSUE_TOKEN", "from-env");
  Env videos("STAIRSHOT_VIDEO_ADS", nullptr);
  Env remote("STAIRSHOT_REMOTE_CONFIG_URL", nullptr);
  Env issue("STAIRSHOT_ISSUE_URL", nullptr);
  Env store("STAIRSHOT_STORE_PAGE_URL", "https://store.example/?id=");
  ServiceSettings s = ServiceSettings::Load(dir / "settings.json");
  // The streamed message is evaluated only when the check fails, so problems[0] is not touched
  // while the list is empty.
  EXPECT_TRUE(s.problems.empty()) << s.problems[0];
  EXPECT_EQ(s.remoteConfigUrl, "https://config.example/app.json");
  EXPECT_EQ(s.issueUrl, "https://gitlab.example");
  EXPECT_EQ(s.issueToken, "from-env");
  EXPECT_EQ(s.storePageUrl, "https://store.example/?id=");
  EXPECT_FALSE(s.videoAdsAvailable);
  EXPECT_DOUBLE_EQ(s.remoteConfigTimeout, 2.5);
  fs::remove_all(dir);
}

TEST(ServiceSettingsTest, NothingIsBuiltIn) {
  ServiceSettings s = ServiceSettings::FromJson("{}", "settings.json");
  EXPECT_EQ(s.remoteConfigUrl, "");
  EXPECT_EQ(s.issueUrl, "");
  EXPECT_EQ(s.issueToken, "");
  EXPECT_EQ(s.analyticsUrl, "");
  EXPECT_EQ(s.storePageUrl, "");
  EXPECT_EQ(s.storeAppUrl, "");
  EXPECT_TRUE(s.videoAdsAvailable);
}

TEST(ServiceSettingsTest, BadFilesNameTheFileAndLineAndKeepTheDefaults) {
  struct Case {
    const char* text;
    const char* problem;
  } cases[] = {
      {"{\n  \"issue_url\": \"https://x\",\n  oops\n}", "settings.json:3: not valid JSON"},
      {"[1, 2]", "settings.json:1: expected an object"},
      {R"({"issue_url": 42})", "\"issue_url\" should be text"},
      {R"({"video_ads": "no"})", "\"video_ads\" should be true or false"},
      {R"({"remote_config_timeout": -1})", "remote_config_timeout"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ServiceSettings s = ServiceSettings::FromJson(c.text, "settings.json");
    ASSERT_EQ(s.problems.size(), 1u);
    EXPECT_NE(s.problems[0].find(c.problem), std::string::npos) << s.problems[0];
    EXPECT_EQ(s.issueUrl, "");
    EXPECT_TRUE(s.videoAdsAvailable);
    // A negative timeout is reported and the default of 4 stays in force.
    EXPECT_DOUBLE_EQ(s.remoteConfigTimeout, 4);
  }
}

TEST(ServiceSettingsTest, ConfigFolderFollowsXdgThenHome) {
  {
    // The inner block restores the variable before the outer one unsets it. XDG_CONFIG_HOME gets
    // just the game's folder appended, while HOME gets .config in between.
    Env xdg("XDG_CONFIG_HOME", "/tmp/cfg");
    EXPECT_EQ(ServiceSettings::ConfigDir(), fs::path("/tmp/cfg/stairshot"));
  }
  Env xdg("XDG_CONFIG_HOME", nullptr);
  Env home("HOME", "/home/player");
  EXPECT_EQ(ServiceSettings::ConfigDir(), fs::path("/home/player/.config/stairshot"));
}

class LogFileTest : public PlatformServicesFixture {};

TEST_F(LogFileTest, LinesCarryTheirPrefixAndTheFileRotates) {
  fs::path dir = SettingsDir("logfile");
  // The second argument is the size limit in bytes that the checks below hold both files to.
  ASSERT_TRUE(Log::OpenFile(dir, 400));
  Log::Info("first");
  Log::Warning("second");
  Log::Error("third");
  {
    // The file is read while the log still has it open, so lines must reach the disk without
    // waiting for CloseFile.
    std::ifstream in(dir / "stairshot.log");
    std::string a, b, c;
    std::getline(in, a), std::getline(in, b), std::getline(in, c);
    EXPECT_EQ(a, "Info : first");
    EXPECT_EQ(b, "Warning : second");
    EXPECT_EQ(c, "Error : third");
  }
  for (int i = 0; i < 100; ++i) Log::Info("line " + std::to_string(i) + " of a long session");
  Log::CloseFile();
  EXPECT_LE(fs::file_size(dir / "stairshot.log"), 400u);
  ASSERT_TRUE(fs::exists(dir / "stairshot.log.1"));
  EXPECT_LE(fs::file_size(dir / "stairshot.log.1"), 400u);
  EXPECT_FALSE(fs::exists(dir / "stairshot.log.2"));
  std::ifstream in(dir / "stairshot.log");
  std::string last, line;
  while (std::getline(in, line)) last = line;
  // The newest line must be in the current file, even when a rotation came shortly before it.
  EXPECT_EQ(last, "Info : line 99 of a long session");
  fs::remove_all(dir);
}

TEST(ShowFPSText, FrameTimeAndRate) {
  // One sixtieth of a second is 16.67 ms, shown rounded as 16.7.
  EXPECT_EQ(ShowFPS::FrameText(1.f / 60), "16.7 ms (60 fps)");
  EXPECT_EQ(ShowFPS::FrameText(0.05f), "50.0 ms (20 fps)");
}

}  // namespace

namespace {

class ShowFPSTest : public PlatformServicesFixture {};

TEST_F(ShowFPSTest, FollowsTheTestFlagAndSmoothsTheFrameTime) {
  bool testFlag = false;
  engine::GameObject* root = engine::GameObject::Create("Overlay");
  engine::GameObject* panel = engine::GameObject::Create("Panel");
  panel->transform()->SetParent(root->transform());
  engine::Label* frame = engine::GameObject::Create("Frame")->AddComponent<engine::Label>();
  frame->transform()->SetParent(panel->transform());
  // The component sits on the root and not on the panel it hides, so hiding the panel does not
  // deactivate its own object and it can show the panel again.
  auto* fps = root->AddComponent<ShowFPS>();
  fps->panel = panel;
  fps->frameLabel = frame;
  // The flag is captured by reference, so a later change to the local variable is seen the next
  // time the condition is asked.
  fps->shownWhen = [&] { return testFlag; };
  Frames(30, 0.02);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(frame->text, "");
  testFlag = true;  // switched on from the testing panel
  // These 2.4 seconds of equal frames give the smoothed value time to settle on 0.02 s, which
  // reads as 20.0 ms and 50 fps.
  Frames(120, 0.02);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_NEAR(fps->smoothedFrameTime(), 0.02f, 0.0005f);
  EXPECT_EQ(frame->text, "20.0 ms (50 fps)");
  testFlag = false;
  Frames(1);
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
