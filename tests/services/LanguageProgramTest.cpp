// --language, --mute and the device's language, through the real program.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../engine/store/TempDir.hpp"
#include "engine/store/PlayerPrefs.hpp"

namespace fs = std::filesystem;

namespace {

// Runs the program in a shell and returns its exit code, or -1 if it did not exit normally. LC_ALL
// and LC_MESSAGES are removed because they take precedence over LANG, which the tests set through
// env. args reaches the shell as written, so paths in it must need no quoting.
int RunGame(const std::string& env, const std::string& args) {
  std::string cmd = "env -u LC_ALL -u LC_MESSAGES " + env + " " + STAIRSHOT_BINARY +
                    " --headless --size 270x480 " + args + " >/dev/null 2>&1";
  int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Stored {
  // selected is -1 when no language was stored, which tells that apart from a stored value.
  int selected, asked;
  bool hasBgm, hasSe;
  float se;
};

// Reads what a finished run left in its data directory. The store is closed again so that the next
// run, a separate process, can open it.
Stored Read(const fs::path& dir) {
  engine::PlayerPrefs::Open(dir);
  Stored s{engine::PlayerPrefs::GetInt("SelectedLanguage", -1),
           engine::PlayerPrefs::GetInt("IsSelectedLanguage", 0),
           engine::PlayerPrefs::HasKey("soungBgm"), engine::PlayerPrefs::HasKey("soungSe"),
           engine::PlayerPrefs::GetFloat("soungSe", 99)};
  engine::PlayerPrefs::Close();
  return s;
}

TEST(LanguageProgram, TheFlagChoosesTheLanguageAsTheSettingsWouldAndTheScreenChanges) {
  testing_store::TempDir tmp;
  // A directory for each language, so the first run's stored choice cannot affect the second.
  const fs::path en = tmp.path() / "en", vi = tmp.path() / "vi";
  const fs::path enPng = tmp.path() / "en.png", viPng = tmp.path() / "vi.png";
  // Scene, seed and frame count are the same for both runs, which leaves the language as the only
  // difference between the pictures.
  const std::string view = "--frames 40 --scene house-ad --seed 3 ";
  ASSERT_EQ(RunGame("LANG=C", view + "--language en --data-dir " + en.string() + " --screenshot " +
                                  enPng.string()),
            0);
  ASSERT_EQ(RunGame("LANG=C", view + "--language vi --data-dir " + vi.string() + " --screenshot " +
                                  viPng.string()),
            0);
  Stored e = Read(en), v = Read(vi);
  EXPECT_EQ(e.selected, 10);
  EXPECT_EQ(v.selected, 39);
  EXPECT_EQ(v.asked, 1) << "a language given on the command line counts as chosen";

  // The same view differs where its texts are, and only there.
  SDL_Surface* a = SDL_ConvertSurfaceFormat(IMG_Load(enPng.c_str()), SDL_PIXELFORMAT_RGBA32, 0);
  // Both pictures are brought to four bytes a pixel, so one uint32_t comparison covers a whole
  // pixel whatever format the file had.
  SDL_Surface* b = SDL_ConvertSurfaceFormat(IMG_Load(viPng.c_str()), SDL_PIXELFORMAT_RGBA32, 0);
  ASSERT_TRUE(a && b);
  ASSERT_EQ(a->w * a->h, b->w * b->h);
  int differ = 0;
  const auto* pa = static_cast<const uint32_t*>(a->pixels);
  const auto* pb = static_cast<const uint32_t*>(b->pixels);
  for (int i = 0; i < a->w * a->h; ++i) differ += pa[i] != pb[i];
  EXPECT_GT(differ, 300) << "the Vietnamese screen looks like the English one";
  // A 270x480 picture has 129,600 pixels, so the limit is 32,400 differing ones.
  EXPECT_LT(differ, a->w * a->h / 4) << "more than the texts changed";
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);

  // The choice stays for the next run without the flag (the loader chooses the language
  // a dozen frames in).
  ASSERT_EQ(RunGame("LANG=en_US.UTF-8", "--frames 40 --data-dir " + vi.string()), 0);
  // The device language of that run would have given 10, so 39 shows that the stored choice wins
  // over it.
  EXPECT_EQ(Read(vi).selected, 39);
}

TEST(LanguageProgram, TheDeviceLanguageDecidesTheFirstLaunch) {
  struct Case {
    const char* lang;
    int stored;
  };
  // A device language without a table, like French, falls back to English, and so does the C
  // locale.
  for (Case c : {Case{"fr_FR.UTF-8", 10}, Case{"vi_VN.UTF-8", 39}, Case{"C", 10}}) {
    SCOPED_TRACE(c.lang);
    // A fresh directory each time, or the language stored by the previous case would decide this
    // one.
    testing_store::TempDir tmp;
    // A view without the menu: the language is chosen, the player not asked yet.
    ASSERT_EQ(RunGame(std::string("LANG=") + c.lang,
                      "--frames 5 --scene gallery --data-dir " + tmp.path().string()),
              0);
    Stored s = Read(tmp.path());
    EXPECT_EQ(s.selected, c.stored);
    EXPECT_EQ(s.asked, 0) << "the player is asked when the menu first opens";
  }
  // The menu asks once, when it first opens.
  testing_store::TempDir tmp;
  ASSERT_EQ(RunGame("LANG=C", "--frames 600 --data-dir " + tmp.path().string()), 0);
  EXPECT_EQ(Read(tmp.path()).asked, 1);
}

TEST(LanguageProgram, MuteSilencesTheRunWithoutStoringIt) {
  testing_store::TempDir tmp;
  engine::PlayerPrefs::Open(tmp.path());
  // A value stored beforehand shows whether muting overwrites it, while the music key is left out
  // to show whether muting creates it.
  engine::PlayerPrefs::SetFloat("soungSe", -10);
  engine::PlayerPrefs::Close();
  ASSERT_EQ(RunGame("LANG=C", "--frames 30 --mute --data-dir " + tmp.path().string()), 0);
  Stored s = Read(tmp.path());
  EXPECT_FALSE(s.hasBgm);
  EXPECT_FLOAT_EQ(s.se, -10);
}

}  // namespace
