/*
 * Picks the folder screenshots are saved to and the file name for the next one. PicturesDir tries
 * the environment, then the text of user-dirs.dirs, then a default under the home folder; each
 * source that yields nothing usable falls through to the next. An empty path stands for "no
 * answer" between the helpers. No folder is created here, and nothing is remembered between calls.
 */
#include "ScreenshotFolder.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace app {

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

fs::path Home() {
  std::string h = Env("HOME");
  return h.empty() ? fs::path("/tmp") : fs::path(h);
}

// user-dirs.dirs lines look like XDG_PICTURES_DIR="$HOME/Pictures": a quoted value that is
// either absolute or starts with $HOME. Anything else is not ours to expand.
fs::path ParseValue(std::string v, const fs::path& home) {
  if (v.size() < 2 || v.front() != '"' || v.back() != '"') return {};
  v = v.substr(1, v.size() - 2);
  if (v.find('"') != std::string::npos) return {};
  std::string out;
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i] == '\\' && i + 1 < v.size())
      out += v[++i];
    else
      out += v[i];
  }
  fs::path p;
  if (out.rfind("$HOME", 0) == 0) {
    std::string rest = out.substr(5);
    // Only a slash may follow the variable: $HOMEwork would otherwise be taken for a folder named
    // work in the home folder.
    if (!rest.empty() && rest[0] != '/') return {};
    while (!rest.empty() && rest[0] == '/') rest.erase(0, 1);
    if (rest.empty()) return {};  // the home folder itself: disabled
    p = home / rest;
  } else if (!out.empty() && out[0] == '/') {
    p = out;
  } else {
    return {};
  }
  p = p.lexically_normal();
  // Both tests are needed: with home /home/ann, the value $HOME/. normalises to /home/ann/, which
  // differs from /home/ann as a path but is "." relative to it.
  if (p == home.lexically_normal() || p.lexically_relative(home.lexically_normal()) == ".")
    return {};
  return p;
}

}  // namespace

fs::path PicturesDirFromUserDirs(const std::string& text, const fs::path& home) {
  std::istringstream in(text);
  std::string line;
  fs::path found;
  while (std::getline(in, line)) {
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    line = line.substr(start);
    const std::string key = "XDG_PICTURES_DIR=";
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
      value.pop_back();
    // The last assignment wins, as when the file is sourced by a shell.
    if (fs::path p = ParseValue(value, home); !p.empty()) found = p;
  }
  return found;
}

fs::path PicturesDir() {
  const fs::path home = Home();
  // A relative value is ignored, and so is a relative XDG_CONFIG_HOME below.
  if (std::string env = Env("XDG_PICTURES_DIR"); !env.empty() && env[0] == '/') return env;
  std::string config = Env("XDG_CONFIG_HOME");
  fs::path file = (config.empty() || config[0] != '/') ? home / ".config" / "user-dirs.dirs"
                                                       : fs::path(config) / "user-dirs.dirs";
  std::ifstream in(file);
  if (in) {
    std::stringstream ss;
    ss << in.rdbuf();
    if (fs::path p = PicturesDirFromUserDirs(ss.str(), home); !p.empty()) return p;
  }
  return home / "Pictures";
}

fs::path NextScreenshotPath(const fs::path& dir) {
  int highest = 0;
  std::error_code ec;
  // A folder that is missing or can't be read sets ec and ends the loop instead of throwing, so
  // numbering starts at 0001.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::string prefix = "stairshot-", suffix = ".png";
    // The strict size test leaves at least one character between prefix and suffix, so std::stoi
    // never sees an empty string.
    if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    const std::string digits =
        name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // Nine digits at most keep the value, and the one after it, within an int.
    if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    const int n = std::stoi(digits);
    highest = std::max(highest, n);
  }
  char buf[32];
  // Four digits is a minimum width: 7 is followed by 0008, 9999 by 10000.
  std::snprintf(buf, sizeof buf, "stairshot-%04d.png", highest + 1);
  return dir / buf;
}

}  // namespace app
