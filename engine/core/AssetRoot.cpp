#include "engine/core/AssetRoot.hpp"

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.hpp"

// Set by the build for this file only: where an install puts the assets, relative to
// the program's folder and as an absolute path.
#ifndef STAIRSHOT_ASSETS_FROM_BIN
#define STAIRSHOT_ASSETS_FROM_BIN "../share/stairshot"
#endif
#ifndef STAIRSHOT_INSTALL_ASSETS
#define STAIRSHOT_INSTALL_ASSETS "/usr/local/share/stairshot"
#endif

namespace fs = std::filesystem;

namespace engine {

namespace {

// A folder counts when it holds the tables; sprites without data are no use.
bool Holds(const fs::path& dir) {
  std::error_code ec;
  return !dir.empty() && fs::is_directory(dir / "data", ec);
}

fs::path ExecutableDir() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

}  // namespace

fs::path FindAssetRoot(const fs::path& exeDir, const std::string& env) {
  if (!env.empty()) {
    if (Holds(env)) return env;
    Debug::LogWarning("STAIRSHOT_ASSETS has no data folder: " + env);
  }
  if (!exeDir.empty()) {
    // Installed: bin/stairshot and share/stairshot/, wherever the prefix went.
    if (fs::path installed = (exeDir / STAIRSHOT_ASSETS_FROM_BIN).lexically_normal();
        Holds(installed))
      return installed;
    // A build folder inside the source tree.
    if (fs::path beside = (exeDir / ".." / "assets").lexically_normal(); Holds(beside))
      return beside;
  }
  if (Holds(STAIRSHOT_INSTALL_ASSETS)) return STAIRSHOT_INSTALL_ASSETS;
  return fs::path(STAIRSHOT_SOURCE_DIR) / "assets";
}

const fs::path& AssetRoot() {
  static const fs::path root = [] {
    const char* env = std::getenv("STAIRSHOT_ASSETS");
    return FindAssetRoot(ExecutableDir(), env ? env : "");
  }();
  return root;
}

}  // namespace engine
