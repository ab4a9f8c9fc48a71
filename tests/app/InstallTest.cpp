// The installed game: `cmake --install` into a scratch prefix, the program run from
// elsewhere, the desktop files checked by their validators, and the Debian package.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "CommandLine.hpp"

namespace fs = std::filesystem;

namespace {

// Tests the game as a user gets it, by running outside programs through Shell and looking at exit
// codes, output and the files left behind. InstallTest installs once into a scratch prefix that
// its tests share, and RunInstalled starts the program from there, away from the source tree. The
// tests outside that class use scratch folders of their own: one configures the project anew for
// the metainfo, one builds and unpacks the Debian package. Checks that need a desktop or Debian
// tool ask HaveTool first and are left out without it.
struct Outcome {
  // Stays -1 when the shell cannot be started, so a command that never ran is not taken for a
  // success.
  int code = -1;
  std::string out;  // stdout and stderr together
};

Outcome Shell(const std::string& cmd) {
  Outcome r;
  // The redirect lands at the end of the text, so in commands joined with && it applies to the
  // last one, which here is the program under test.
  FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  if (!p) return r;
  std::array<char, 512> buf;
  while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

bool HaveTool(const std::string& name) {
  // "command -v" is part of the shell itself and exits with 0 only when the name is found, so
  // looking for a tool does not run it.
  return Shell("command -v " + name + " >/dev/null").code == 0;
}

// Quotes a path for the shell, so that spaces in it do not split it into two arguments. The path
// must not hold a single quote itself.
std::string Q(const fs::path& p) {
  return "'" + p.string() + "'";
}

// A missing file gives an empty string, so a search in the text then fails as an ordinary check.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Pixels of a PNG as RGBA words, empty when it cannot be read.
std::vector<uint32_t> Pixels(const fs::path& png, int& w, int& h) {
  std::vector<uint32_t> px;
  SDL_Surface* s = IMG_Load(png.string().c_str());
  if (!s) return px;
  // PNGs may be stored with a palette or without alpha; one common format of four bytes a pixel
  // lets two pictures be compared word by word.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  w = rgba->w;
  h = rgba->h;
  for (int y = 0; y < h; ++y) {
    // The pitch is the length of a row in bytes and may be more than four times the width, so rows
    // are found by it and only w words are copied from each.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch);
    px.insert(px.end(), row, row + w);
  }
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(s);
  return px;
}

// One install shared by the tests of this file.
class InstallTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test programs running at the same time out of each other's folders.
    root = fs::temp_directory_path() / ("stairshot-install-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "elsewhere");
    prefix = root / "prefix";
    // The result is kept, not asserted here, so that SetUp can stop each test with the install's
    // own output.
    installed = Shell(std::string(STAIRSHOT_CMAKE) + " --install " + Q(STAIRSHOT_BUILD_DIR) +
                      " --prefix " + Q(prefix));
  }
  static void TearDownTestSuite() { fs::remove_all(root); }
  void SetUp() override { ASSERT_EQ(installed.code, 0) << installed.out; }

  // The installed program, started from a folder with nothing of the game in it and
  // with no variable pointing back at the source tree.
  static Outcome RunInstalled(const std::string& args) {
    return Shell("cd " + Q(root / "elsewhere") +
                 " && env -u STAIRSHOT_ASSETS -u STAIRSHOT_DATA_ROOT SDL_VIDEODRIVER=dummy "
                 "SDL_AUDIODRIVER=dummy " +
                 Q(prefix / "bin/stairshot") + " " + args);
  }

  // The tests share this one tree, so a test that changes a file under prefix has to put it back.
  static inline fs::path root, prefix;
  static inline Outcome installed;
};

TEST_F(InstallTest, PutsEveryFileWhereTheDesktopLooks) {
  std::vector<std::string> files = {
      "bin/stairshot",
      "share/stairshot/data/heroes.csv",
      "share/stairshot/sprites/bow.svg",
      "share/applications/net.stairshot.Stairshot.desktop",
      "share/metainfo/net.stairshot.Stairshot.metainfo.xml",
      "share/icons/hicolor/scalable/apps/stairshot.svg",
      "share/man/man6/stairshot.6.gz",
  };
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512})
    files.push_back("share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                    "/apps/stairshot.png");
  for (const std::string& f : files) EXPECT_TRUE(fs::is_regular_file(prefix / f)) << f;
  EXPECT_FALSE(fs::exists(prefix / "share/stairshot/data/README.md"));
  // Each icon is drawn at its own size, not one picture copied.
  int w = 0, h = 0;
  std::vector<uint32_t> small =
      Pixels(prefix / "share/icons/hicolor/16x16/apps/stairshot.png", w, h);
  EXPECT_EQ(w, 16);
  EXPECT_EQ(h, 16);
  std::vector<uint32_t> big =
      Pixels(prefix / "share/icons/hicolor/512x512/apps/stairshot.png", w, h);
  EXPECT_EQ(w, 512);
  // Counting distinct pixel values is enough to tell a drawn icon from an empty or single-coloured
  // one.
  std::set<uint32_t> colours(big.begin(), big.end());
  EXPECT_GT(colours.size(), 50u) << "a blank icon";
}

TEST_F(InstallTest, TheInstalledGameDrawsTheBattleFromAnyFolder) {
  const std::string common = "--headless --frames 60 --seed 7 --size 270x480 ";
  // The two programs get separate data folders, data-a and data-b, so nothing saved by the first
  // run can change what the second one draws.
  Outcome r = RunInstalled(common + "--data-dir " + Q(root / "data-a") + " --screenshot " +
                           Q(root / "installed.png"));
  ASSERT_EQ(r.code, 0) << r.out;
  // The build's own program, on the same seed, draws the same picture.
  Outcome b =
      Shell(std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + STAIRSHOT_BINARY + " " +
            common + "--data-dir " + Q(root / "data-b") + " --screenshot " + Q(root / "built.png"));
  ASSERT_EQ(b.code, 0) << b.out;
  int w = 0, h = 0, w2 = 0, h2 = 0;
  std::vector<uint32_t> installedPx = Pixels(root / "installed.png", w, h);
  std::vector<uint32_t> builtPx = Pixels(root / "built.png", w2, h2);
  ASSERT_EQ(w, 270);
  ASSERT_EQ(h, 480);
  std::set<uint32_t> colours(installedPx.begin(), installedPx.end());
  EXPECT_GT(colours.size(), 100u) << "a blank or flat frame";
  // Compared inside EXPECT_TRUE, as EXPECT_EQ would try to print the two lists, each 270 x 480 =
  // 129600 pixels long, when they differ.
  EXPECT_TRUE(installedPx == builtPx) << "the installed game drew another picture";
}

TEST_F(InstallTest, TheInstalledGameReadsItsOwnTables) {
  // Break a table in the install only: the installed game must notice, so it cannot be
  // reading the source tree behind its back.
  fs::path table = prefix / "share/stairshot/data/heroes.csv";
  std::string good = Slurp(table);
  // The stream is a temporary, so the file is written and closed by the end of this statement,
  // before the game starts.
  std::ofstream(table, std::ios::trunc) << "not,a\nhero,table,at,all\n";
  Outcome r = RunInstalled("--headless --frames 3 --data-dir " + Q(root / "data-c"));
  // Restored before any check, since the other tests run from the same install.
  std::ofstream(table, std::ios::trunc) << good;
  // The program must refuse to start with code 3 and name the broken table.
  EXPECT_EQ(r.code, 3) << r.out;
  EXPECT_NE(r.out.find("heroes.csv"), std::string::npos) << r.out;
}

TEST_F(InstallTest, VersionAndManPageCoverEveryFlag) {
  Outcome v = RunInstalled("--version");
  EXPECT_EQ(v.code, 0);
  // rfind with position 0 looks at the start alone, so this means "begins with".
  EXPECT_EQ(v.out.rfind("stairshot ", 0), 0u) << v.out;
  Outcome man = Shell("gzip -dc " + Q(prefix / "share/man/man6/stairshot.6.gz"));
  ASSERT_EQ(man.code, 0) << man.out;
  // roff writes a dash in a flag as "\-".
  std::string page = std::regex_replace(man.out, std::regex(R"(\\-)"), "-");
  std::smatch m;
  std::string usage = app::Usage();
  // The flags are taken from the usage text itself, so a flag added there is looked for in the man
  // page without a change here.
  std::regex flag(R"(--[a-z][a-z-]*)");
  int found = 0;
  for (auto it = std::sregex_iterator(usage.begin(), usage.end(), flag);
       it != std::sregex_iterator(); ++it, ++found)
    EXPECT_NE(page.find(it->str()), std::string::npos) << it->str() << " is not in the man page";
  // If the pattern stopped matching the usage text, the loop would check nothing and still pass.
  EXPECT_GT(found, 10);
  for (const char* env : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_PICTURES_DIR"})
    EXPECT_NE(page.find(env), std::string::npos) << env;
  // Every variable of the game's own that the code reads by name.
  std::set<std::string> names;
  // The pattern contains a bracket followed by a quote, which would end a plain raw string, hence
  // the "re" delimiter. Requiring the quotes picks out names written as whole string literals.
  std::regex quoted(R"re("(STAIRSHOT_[A-Z0-9_]+)")re");
  for (const char* dir : {"engine", "src", "app"})
    for (const auto& f : fs::recursive_directory_iterator(fs::path(STAIRSHOT_SOURCE_DIR) / dir)) {
      std::string text = Slurp(f.path());
      for (auto it = std::sregex_iterator(text.begin(), text.end(), quoted);
           it != std::sregex_iterator(); ++it)
        names.insert((*it)[1].str());
    }
  // Guards against a search that finds no names and so leaves the next loop with nothing to check.
  EXPECT_GE(names.size(), 3u);
  for (const std::string& env : names)
    EXPECT_NE(page.find(env), std::string::npos) << env << " is not in the man page";
}

TEST_F(InstallTest, DesktopEntryAndMetainfoPassTheirValidators) {
  if (HaveTool("desktop-file-validate")) {
    Outcome d = Shell("desktop-file-validate " +
                      Q(prefix / "share/applications/net.stairshot.Stairshot.desktop"));
    EXPECT_EQ(d.code, 0) << d.out;
    // The validator can exit with 0 and still print warnings, so its output must be empty too.
    EXPECT_EQ(d.out, "") << "warnings from desktop-file-validate";
  }
  if (HaveTool("appstreamcli")) {
    Outcome a = Shell("appstreamcli validate --no-net " +
                      Q(prefix / "share/metainfo/net.stairshot.Stairshot.metainfo.xml"));
    EXPECT_EQ(a.code, 0) << a.out;
  }
  // The skip comes last, so a validator that is present has already done its check.
  if (!HaveTool("desktop-file-validate") || !HaveTool("appstreamcli"))
    GTEST_SKIP() << "desktop-file-validate or appstreamcli is not installed";
}

// A packager gives the screenshot's web address (software centres fetch it); the release
// notes carry the build's one version.
TEST(Metainfo, ListsTheScreenshotAndTheRelease) {
  fs::path scratch = fs::temp_directory_path() / ("stairshot-meta-" + std::to_string(getpid()));
  fs::remove_all(scratch);
  const std::string url = "https://example.invalid/stairshot/battle.png";
  // Configuring is enough, without a build: the metainfo is read from the scratch folder straight
  // after it. Tests and benchmarks are switched off, as they are not needed for that.
  Outcome cfg =
      Shell(std::string(STAIRSHOT_CMAKE) + " -S " + Q(STAIRSHOT_SOURCE_DIR) + " -B " + Q(scratch) +
            " -DSTAIRSHOT_BUILD_TESTS=OFF -DSTAIRSHOT_BUILD_BENCH=OFF "
            "-DSTAIRSHOT_SCREENSHOT_URL=" +
            url);
  ASSERT_EQ(cfg.code, 0) << cfg.out;
  const fs::path meta = scratch / "dist/net.stairshot.Stairshot.metainfo.xml";
  const std::string xml = Slurp(meta);
  EXPECT_NE(xml.find("<image type=\"source\" width=\"540\" height=\"960\">" + url + "</image>"),
            std::string::npos)
      << xml;
  const std::string version = app::VersionLine().substr(std::string("stairshot ").size());
  // The version line ends with a newline, which is cut off here: "stairshot 1.2.3" with its
  // newline becomes "1.2.3".
  EXPECT_NE(xml.find("<release version=\"" + version.substr(0, version.size() - 1) + "\""),
            std::string::npos)
      << xml;
  if (HaveTool("appstreamcli")) {
    Outcome a = Shell("appstreamcli validate --no-net " + Q(meta));
    EXPECT_EQ(a.code, 0) << a.out;
  }
  fs::remove_all(scratch);
}

TEST(Package, DebHoldsTheGameAndNamesItsLibraries) {
  if (!HaveTool("dpkg-deb") || !HaveTool("dpkg-shlibdeps"))
    GTEST_SKIP() << "dpkg-deb or dpkg-shlibdeps is not installed";
  fs::path out = fs::temp_directory_path() / ("stairshot-deb-" + std::to_string(getpid()));
  fs::remove_all(out);
  Outcome pack = Shell(std::string(STAIRSHOT_CPACK) + " -G DEB -B " + Q(out) + " --config " +
                       Q(fs::path(STAIRSHOT_BUILD_DIR) / "CPackConfig.cmake"));
  ASSERT_EQ(pack.code, 0) << pack.out;
  fs::path deb;
  // The package is found by its extension, so its full file name need not be known here.
  for (const auto& e : fs::directory_iterator(out))
    if (e.path().extension() == ".deb") deb = e.path();
  ASSERT_FALSE(deb.empty()) << pack.out;
  EXPECT_EQ(deb.filename().string().rfind("stairshot_", 0), 0u) << deb;

  Outcome list = Shell("dpkg-deb -c " + Q(deb));
  ASSERT_EQ(list.code, 0) << list.out;
  // Each path is searched together with the newline after it, so it must end its line in the
  // listing; a longer path that merely begins the same way does not count.
  for (const char* f : {"./usr/bin/stairshot", "./usr/share/stairshot/data/heroes.csv",
                        "./usr/share/stairshot/sprites/bow.svg",
                        "./usr/share/applications/net.stairshot.Stairshot.desktop",
                        "./usr/share/icons/hicolor/16x16/apps/stairshot.png",
                        "./usr/share/icons/hicolor/512x512/apps/stairshot.png",
                        "./usr/share/icons/hicolor/scalable/apps/stairshot.svg",
                        "./usr/share/metainfo/net.stairshot.Stairshot.metainfo.xml",
                        "./usr/share/man/man6/stairshot.6.gz"})
    EXPECT_NE(list.out.find(std::string(f) + "\n"), std::string::npos) << f;

  Outcome depends = Shell("dpkg-deb -f " + Q(deb) + " Depends");
  ASSERT_EQ(depends.code, 0) << depends.out;
  // These are searched as parts of the Depends line, so "libbox2d" also matches a package name
  // with a version after it.
  for (const char* lib :
       {"libsdl2-2.0-0", "libsdl2-image-2.0-0", "libsdl2-ttf-2.0-0", "libsdl2-mixer-2.0-0",
        "libbox2d", "libsqlite3-0", "libc6", "fonts-dejavu-core"})
    EXPECT_NE(depends.out.find(lib), std::string::npos) << lib << " missing in " << depends.out;
  Outcome section = Shell("dpkg-deb -f " + Q(deb) + " Section Package");
  EXPECT_NE(section.out.find("games"), std::string::npos) << section.out;

  // The packaged (stripped) program, unpacked anywhere, runs on its own files.
  ASSERT_EQ(Shell("dpkg-deb -x " + Q(deb) + " " + Q(out / "root")).code, 0);
  // Both variables that could point at the source tree are removed, and the program starts in the
  // root folder, so it has to find its files relative to where it was unpacked.
  Outcome run = Shell(
      "cd / && env -u STAIRSHOT_ASSETS -u STAIRSHOT_DATA_ROOT "
      "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
      Q(out / "root/usr/bin/stairshot") + " --headless --frames 60 --data-dir " + Q(out / "data"));
  EXPECT_EQ(run.code, 0) << run.out;
  fs::remove_all(out);
}

}  // namespace
