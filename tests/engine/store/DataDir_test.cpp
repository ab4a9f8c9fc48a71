/*
 * Checks which folder engine::ResolveDataDir picks for saved data, that it creates it, and that it
 * reports failure. Each case builds its paths in a temp folder, sets the three environment
 * variables through EnvVar, then resolves and looks for the folder on disk. The environment is
 * shared by the whole process, so EnvVar puts the old values back when a scope ends.
 */
#include "engine/store/DataDir.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>

#include "engine/store/TempDir.hpp"

namespace {

namespace fs = std::filesystem;
using testing_store::TempDir;

// Sets or clears one variable for the life of the object.
class EnvVar {
 public:
  EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
    // Copied into a string before the change, since setenv or unsetenv may invalidate the pointer
    // getenv returned.
    if (const char* old = getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  // A variable that was not set is removed again, not left behind as an empty one.
  ~EnvVar() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; string literals do.
  const char* name_;
  std::optional<std::string> old_;
};

struct DirCase {
  const char* what;
  std::string flag;
  // nullopt leaves the variable unset, while "" sets it to an empty value.
  std::optional<std::string> own, xdg, home;  // relative to the temp folder; "/" marks absolute
  std::string expected;
};

TEST(DataDir, PicksTheFirstSetSourceAndCreatesIt) {
  const DirCase cases[] = {
      {"flag wins", "flag/deep", "own", "xdg", "home", "flag/deep"},
      {"own variable", "", "own/x", "xdg", "home", "own/x"},
      {"empty own variable is unset", "", "", "xdg", "home", "xdg/stairshot"},
      {"xdg data home", "", std::nullopt, "xdg", "home", "xdg/stairshot"},
      {"relative xdg is ignored", "", std::nullopt, "rel:xdg", "home",
       "home/.local/share/stairshot"},
      {"home", "", std::nullopt, std::nullopt, "home", "home/.local/share/stairshot"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir tmp;
    auto abs = [&](const std::optional<std::string>& v) -> std::optional<std::string> {
      // An empty value passes through as it is; joined to the temp path it would become a real
      // folder.
      if (!v || v->empty()) return v;
      // "rel:xdg" is handed over as the bare relative "xdg", which must be skipped in favour of
      // HOME.
      if (v->rfind("rel:", 0) == 0) return v->substr(4);
      return (tmp.path() / *v).string();
    };
    // All three are set or cleared in each case, so the machine's own settings cannot decide the
    // outcome.
    EnvVar own("STAIRSHOT_DATA_DIR", abs(c.own));
    EnvVar xdg("XDG_DATA_HOME", abs(c.xdg));
    EnvVar home("HOME", abs(c.home));
    const std::string flag = c.flag.empty() ? "" : (tmp.path() / c.flag).string();
    engine::DataDir d = engine::ResolveDataDir(flag);
    EXPECT_TRUE(d.ok) << d.error;
    EXPECT_EQ(d.path, tmp.path() / c.expected);
    EXPECT_TRUE(fs::is_directory(tmp.path() / c.expected));
  }
}

TEST(DataDir, ReportsAFolderThatCannotBeMade) {
  TempDir tmp;
  // A plain file stands where a parent folder is needed, so creation fails whatever the user's
  // permissions.
  testing_store::WriteFile(tmp.path() / "file", "x");
  engine::DataDir d = engine::ResolveDataDir((tmp.path() / "file" / "saves").string());
  EXPECT_FALSE(d.ok);
  EXPECT_NE(d.error.find((tmp.path() / "file" / "saves").string()), std::string::npos) << d.error;

  // With no flag and no variable there is nothing to choose from, which must give an error too.
  EnvVar own("STAIRSHOT_DATA_DIR", std::nullopt);
  EnvVar xdg("XDG_DATA_HOME", std::nullopt);
  EnvVar home("HOME", std::nullopt);
  d = engine::ResolveDataDir("");
  EXPECT_FALSE(d.ok);
  EXPECT_FALSE(d.error.empty());
}

}  // namespace
