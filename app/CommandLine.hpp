#pragma once
#include <string>
#include <vector>

#include "engine/core/Application.hpp"

namespace app {

struct ParseResult {
  bool ok = true;
  bool help = false;
  bool version = false;
  std::string error;
  engine::AppOptions options;
};

/// Reads the program's flags. Unknown flags and bad values give ok = false and an error.
ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();
/// The line --version prints.
std::string VersionLine();
/// Fails an unknown --scene name, listing the registered scenes (register them first).
bool CheckSceneName(ParseResult& r);

}  // namespace app
