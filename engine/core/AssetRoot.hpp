#pragma once
#include <filesystem>
#include <string>

namespace engine {

/// The folder holding the game's shipped files (data/, sprites/, ...): $STAIRSHOT_ASSETS,
/// else the installed share folder next to the program, else the source tree's assets/
/// beside a build. Found once, so the working directory never matters.
const std::filesystem::path& AssetRoot();

/// The same search, for tests: `exeDir` is where the program lies, `env` the value of
/// $STAIRSHOT_ASSETS (may be empty).
std::filesystem::path FindAssetRoot(const std::filesystem::path& exeDir, const std::string& env);

}  // namespace engine
