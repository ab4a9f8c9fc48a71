/*
 * Settles on one data folder from the flag or the environment, creates it, and returns either a
 * usable path or an error text.
 */
#include "engine/store/DataDir.hpp"

#include <cstdlib>
#include <system_error>

namespace engine {

namespace {

// Unset and empty variables both give an empty string, so the caller moves on to the next source.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

}  // namespace

DataDir ResolveDataDir(std::string_view flagValue) {
  namespace fs = std::filesystem;
  DataDir out;
  if (!flagValue.empty()) {
    out.path = fs::path(flagValue);
  } else if (std::string env = Env("STAIRSHOT_DATA_DIR"); !env.empty()) {
    out.path = env;
  } else if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty() && fs::path(xdg).is_absolute()) {
    // Relative values are to be ignored, so a stray setting cannot scatter saves.
    out.path = fs::path(xdg) / "stairshot";
  } else if (std::string home = Env("HOME"); !home.empty()) {
    out.path = fs::path(home) / ".local" / "share" / "stairshot";
  } else {
    out.error =
        "no data folder: neither --data-dir, STAIRSHOT_DATA_DIR, XDG_DATA_HOME nor HOME is set";
    return out;
  }

  std::error_code ec;
  // A folder that already exists makes this return false without an error, so ec is what tells
  // failure.
  fs::create_directories(out.path, ec);
  if (ec) {
    out.error = "cannot create data folder " + out.path.string() + ": " + ec.message();
    return out;
  }
  if (!fs::is_directory(out.path, ec)) {
    out.error = "data folder " + out.path.string() + " is not a folder";
    return out;
  }
  out.ok = true;
  return out;
}

}  // namespace engine
