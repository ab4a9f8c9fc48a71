#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// Where the player's data lives, and whether the folder could be made.
struct DataDir {
  std::filesystem::path path;
  bool ok = false;
  std::string error;  // why the folder is unusable, empty when ok
};

/// Picks the data folder: `flagValue` if not empty, else $STAIRSHOT_DATA_DIR, else
/// $XDG_DATA_HOME/stairshot, else ~/.local/share/stairshot. Creates it with its parents.
DataDir ResolveDataDir(std::string_view flagValue);

}  // namespace engine
