// The desktop shell: background pause, F12 screenshots, the letterboxed picture.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Platform.hpp"
#include "ScreenshotFolder.hpp"
#include "UITemplates.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/MediaTestFixture.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "engine/ui/Label.hpp"
#include "foundation/SingletonQuitFlags.hpp"
#include "gamedata/GameDataLoader.hpp"
#include "services/LanguageData.hpp"
#include "services/Localize.hpp"
#include "ui/PopupManager.hpp"

namespace fs = std::filesystem;
using engine::AudioMixer;
using engine::Time;

namespace {

// Feeds window and key events to a real app::Platform and checks what comes out: the time scale,
// the music duck, the screenshot files, the error log and the toast. The fixture hooks the input's
// onEvent to Platform::OnEvent, so a test either pushes to the SDL queue and runs Frame(), which
// delivers the event, or calls OnEvent itself when no polling is needed. The time scale, the mixer
// and the language table are shared by the whole process. The ScreenshotFolder tests at the end
// use no fixture, only temporary folders and the environment.
fs::path TempDir(const std::string& name) {
  fs::path p =
      fs::temp_directory_path() / ("stairshot-platform-" + name + "-" + std::to_string(getpid()));
  // Process ids get reused, so a folder left by a run that died could turn up here, and its old
  // shots would shift the numbers the tests expect.
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

SDL_Event WindowEvent(SDL_WindowEventID id) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = id;
  return e;
}

SDL_Event Key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  return e;
}

class PlatformTest : public testing_media::MediaTest {
 protected:
  void SetUp() override {
    MediaTest::SetUp();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    engine::PlayerPrefs::OpenInMemory();
    platform = std::make_unique<app::Platform>(display, app->options());
    // Replaced before Start and before any key arrives, so shots land in an empty folder of this
    // process and numbering begins at 0001.
    platform->picturesDir = TempDir("shots");
    platform->Start();
    // The lambda reads the platform member when an event arrives, so no event may be polled once
    // TearDown has reset it.
    input->onEvent = [this](const SDL_Event& e) { platform->OnEvent(e); };
    input->pollEvents = true;
    app->AddSubsystem(platform.get());
    // Drops whatever the set-up queued. A stray focus event would otherwise reach the platform in
    // a test's first frame and change the state it starts from.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    // The application was given a raw pointer, so it has to let go before the platform is
    // destroyed.
    app->RemoveSubsystem(platform.get());
    // Deletes whatever folder picturesDir names now. A test that points it elsewhere must set it
    // back first, or the fixture's own folder stays behind.
    fs::remove_all(platform->picturesDir);
    platform.reset();
    engine::PlayerPrefs::Close();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    MediaTest::TearDown();
  }
  // Through the real queue, as the desktop delivers them.
  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }

  std::unique_ptr<app::Platform> platform;
};

TEST_F(PlatformTest, FocusLossHoldsTheGameAndDucksTheMusicUntilFocusReturns) {
  Frame();
  ASSERT_EQ(Time::timeScale, 1);
  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  // Push only queues the event, so the platform learns of the lost focus inside the next Frame.
  // The exact comparison below therefore also demands that this first frame adds no game time.
  double before = Time::time;
  Frame(30);
  EXPECT_EQ(Time::timeScale, 0);
  EXPECT_EQ(Time::time, before) << "game time ran while the window was in the background";
  EXPECT_TRUE(platform->backgrounded());
  EXPECT_FLOAT_EQ(AudioMixer::Main().duck("Music"), app::Platform::kBackgroundMusicGain);
  // The duck belongs to one bus: the effects keep their full gain while the music is lowered.
  EXPECT_EQ(AudioMixer::Main().duck("Effects"), 1);

  Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  Frame(2);  // the frame that brings the focus back was timed before it came
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_GT(Time::time, before);
  EXPECT_FALSE(platform->backgrounded());
  EXPECT_EQ(AudioMixer::Main().duck("Music"), 1);
}

// Lost focus and a minimised or hidden window each hold the game. Restoring lifts only the second,
// while gaining focus lifts both. Third case: focus lost, minimised, restored leaves the window
// visible but unfocused, so it is still held. Focus is a state and not a count, so one gain ends
// two losses.
TEST_F(PlatformTest, BackgroundFollowsFocusAndMinimiseTogether) {
  struct Case {
    const char* name;
    std::vector<SDL_WindowEventID> events;
    bool held;
  };
  const std::vector<Case> cases = {
      {"minimised", {SDL_WINDOWEVENT_MINIMIZED}, true},
      {"minimised then restored", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, false},
      {"minimise takes the focus, restore alone is not enough",
       {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
       true},
      {"restore without a restore event: focus means visible",
       {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
       false},
      {"hidden", {SDL_WINDOWEVENT_HIDDEN}, true},
      {"focus lost twice, gained once",
       {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Called directly, without a frame: the time scale has to change within OnEvent itself.
    for (SDL_WindowEventID id : c.events) platform->OnEvent(WindowEvent(id));
    EXPECT_EQ(platform->backgrounded(), c.held);
    EXPECT_EQ(Time::timeScale, c.held ? 0.f : 1.f);
    // Back to the front for the next case.
    platform->OnEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    // Stops the whole test, since a hold carried over would falsify the cases after it.
    ASSERT_EQ(Time::timeScale, 1);
  }
}

TEST_F(PlatformTest, TheGamesOwnTimeScaleComesBackAfterThePause) {
  Time::timeScale = 0.5f;  // a slow motion running when the player looked away
  platform->OnEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  Frame();
  // The game writes its own scale during the hold. The platform has to keep that 1 as the value to
  // return to and put 0 back, so the focus brings 1 and not the 0.5 seen when it was lost.
  Time::timeScale = 1;  // the slow motion ends on real time while away
  Frame(3);
  EXPECT_EQ(Time::timeScale, 0) << "the battle ran on unseen";
  platform->OnEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_EQ(Time::timeScale, 1);

  Time::timeScale = 0;  // paused by the game's own menu
  platform->OnEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  platform->OnEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_EQ(Time::timeScale, 0) << "coming back must not unpause the game's menu";
}

TEST_F(PlatformTest, F12SavesNumberedShotsOfTheFrame) {
  // The highest number counts, not the number of files: 7 leads to 0008. The .png.txt file must be
  // ignored, or the next shot would be 0013.
  std::ofstream(platform->picturesDir / "stairshot-0007.png") << "older";
  std::ofstream(platform->picturesDir / "stairshot-12.png.txt") << "not a shot";
  Push(Key(SDLK_F12));
  Frame();
  // Pressed in a frame of its own, after the first shot is on disk, so the search for the next
  // number finds 8 and gives 9.
  Push(Key(SDLK_F12));
  Frame();
  for (const char* name : {"stairshot-0008.png", "stairshot-0009.png"}) {
    SDL_Surface* s = IMG_Load((platform->picturesDir / name).string().c_str());
    ASSERT_NE(s, nullptr) << name << ": " << IMG_GetError();
    EXPECT_EQ(s->w, display.width());
    EXPECT_EQ(s->h, display.height());
    SDL_FreeSurface(s);
  }
}

TEST_F(PlatformTest, AnUnwritableScreenshotFolderIsLoggedAndTheGameGoesOn) {
  // A file where the folder should be: neither it nor anything under it can be made.
  fs::path blocker = platform->picturesDir / "blocked";
  std::ofstream(blocker) << "x";
  // Two ways to fail: the folder's own path is a file, or its parent is.
  for (fs::path dir : {blocker, blocker / "sub"}) {
    SCOPED_TRACE(dir.string());
    platform->picturesDir = dir;
    std::vector<std::string> errors;
    auto old = engine::Debug::SetSink([&](engine::LogLevel level, const std::string& line) {
      if (level == engine::LogLevel::Error) errors.push_back(line);
    });
    Push(Key(SDLK_F12));
    Frame(2);
    // The sink holds a reference to this round's vector, so the old one returns before the vector
    // dies and before an ASSERT can leave the test.
    engine::Debug::SetSink(old);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("screenshot not saved"), std::string::npos) << errors.back();
    EXPECT_NE(errors.back().find(dir.string()), std::string::npos) << errors.back();
  }
  // The file "blocked" does not match the shot pattern and the failed tries used up no number, so
  // the first good shot is 0001.
  platform->picturesDir = blocker.parent_path();
  Push(Key(SDLK_F12));
  Frame();
  EXPECT_TRUE(fs::exists(platform->picturesDir / "stairshot-0001.png"));
}

// With the popup layer up, the player reads how the shot went, in their language.
TEST_F(PlatformTest, F12ShotsAreToldInAToast) {
  app::RegisterUITemplates();
  PopupManager* popups = PopupManager::Instance();
  ASSERT_NE(popups, nullptr);
  struct Case {
    const char* table;
    std::string saved, failed;
  };
  const fs::path blocker = platform->picturesDir / "blocked";
  std::ofstream(blocker) << "x";
  // Both languages save into the same folder, so the second expects 0002. The failed shot in
  // between takes no number.
  const Case cases[] = {
      {"en.txt", "Screenshot saved: stairshot-0001.png",
       "Could not save the screenshot in " + blocker.string()},
      {"vi.txt", "Đã lưu ảnh chụp màn hình: stairshot-0002.png",
       "Không lưu được ảnh chụp màn hình vào " + blocker.string()},
  };
  const fs::path shots = platform->picturesDir;
  const auto level = engine::Debug::minLevel;
  engine::Debug::minLevel = engine::LogLevel::Error;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    LanguageData table;
    ASSERT_TRUE(LanguageTableImport::LoadFile(
                    (GameDataLoader::FindDataRoot() / "lang" / c.table).string(), table)
                    .ok);
    // Points at a table local to this round, so it must be null again before the round ends. Only
    // EXPECTs stand in between, as an ASSERT could leave it dangling.
    Localize::CurrentLanguageStrings = &table;
    platform->picturesDir = shots;
    Push(Key(SDLK_F12));
    Frame(2);
    EXPECT_TRUE(popups->toastShowing());
    EXPECT_EQ(popups->toastText->text, c.saved);
    engine::Debug::minLevel = engine::LogLevel::Error;
    platform->picturesDir = blocker;
    Push(Key(SDLK_F12));
    Frame(2);
    EXPECT_EQ(popups->toastText->text, c.failed);
    Localize::CurrentLanguageStrings = nullptr;
  }
  engine::Debug::minLevel = level;
  platform->picturesDir = shots;
  engine::Runtime::Get().Clear();
  SingletonQuitFlags::ResetAllForTests();
}

// A value counts only when quoted and either absolute or starting with $HOME and a slash, so
// $HOMEBOY is refused. The last matching line wins, and an empty path means no usable folder was
// named.
TEST(ScreenshotFolder, PicturesFolderFromUserDirs) {
  const fs::path home = "/home/ann";
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/ann/Pictures"},
      {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"$HOME/Ảnh\"\n",
       "/home/ann/Ảnh"},
      {"XDG_PICTURES_DIR=\"/srv/shots\"", "/srv/shots"},
      {"XDG_PICTURES_DIR=\"$HOME/My\\\"Shots\"", ""},  // a quote inside: not a plain value
      {"XDG_PICTURES_DIR=\"$HOME/\"", ""},             // the home folder: disabled
      {"XDG_PICTURES_DIR=\"$HOME\"", ""},
      {"XDG_PICTURES_DIR=\"relative/dir\"", ""},
      {"XDG_PICTURES_DIR=$HOME/Pictures", ""},  // unquoted
      {"XDG_PICTURES_DIR=\"$HOMEBOY/x\"", ""},
      {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\r\n", "/home/ann/b"},
      {"#XDG_PICTURES_DIR=\"$HOME/a\"", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(app::PicturesDirFromUserDirs(c.text, home), fs::path(c.expected));
  }
}

TEST(ScreenshotFolder, PicturesFolderFallsBackToTheHomePictures) {
  fs::path home = TempDir("home");
  // Copied into a string because setenv may invalidate the pointer getenv returned.
  std::string oldHome = getenv("HOME") ? getenv("HOME") : "";
  setenv("HOME", home.c_str(), 1);
  // The variable outranks the file, and the file outranks the Pictures folder in the home. Both
  // variables are cleared so the desktop running the test cannot decide the result.
  unsetenv("XDG_PICTURES_DIR");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(app::PicturesDir(), home / "Pictures");
  fs::create_directories(home / ".config");
  std::ofstream(home / ".config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  EXPECT_EQ(app::PicturesDir(), home / "Bilder");
  setenv("XDG_PICTURES_DIR", "/elsewhere", 1);
  EXPECT_EQ(app::PicturesDir(), fs::path("/elsewhere"));
  unsetenv("XDG_PICTURES_DIR");
  setenv("HOME", oldHome.c_str(), 1);
  fs::remove_all(home);
}

TEST(ScreenshotFolder, NextNumberIsOnePastTheHighest) {
  fs::path dir = TempDir("numbers");
  EXPECT_EQ(app::NextScreenshotPath(dir).filename(), "stairshot-0001.png");
  // Only stairshot-, digits and .png count, so 10 is the highest here and 11 follows. The 99999 is
  // a .jpg and the 0500 has another prefix.
  for (const char* name : {"stairshot-0002.png", "stairshot-0010.png", "stairshot-99999.jpg",
                           "stairshot-abc.png", "stairshot-.png", "other-0500.png"})
    std::ofstream(dir / name) << "x";
  EXPECT_EQ(app::NextScreenshotPath(dir).filename(), "stairshot-0011.png");
  // Four digits are the least width, not a limit: 12345 is read whole and gives 12346.
  std::ofstream(dir / "stairshot-12345.png") << "x";
  EXPECT_EQ(app::NextScreenshotPath(dir).filename(), "stairshot-12346.png");
  fs::remove_all(dir);
}

}  // namespace
