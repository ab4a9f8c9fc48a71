/*
 * Turns the command line into an exit code: help or version text returns 0, a rejected line
 * returns 2, otherwise the game's own result is returned.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "CommandLine.hpp"
#include "Game.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseCommandLine(args);
  // Every flag is checked before anything starts or touches the saves.
  app::RegisterScenes();
  app::CheckSceneName(parsed);
  // Tested before parsed.ok, so help is printed with exit code 0 even when another argument is
  // wrong.
  if (parsed.help) {
    std::fputs(app::Usage().c_str(), stdout);
    return 0;
  }
  if (parsed.version && parsed.ok) {
    std::fputs(app::VersionLine().c_str(), stdout);
    return 0;
  }
  if (!parsed.ok) {
    std::fprintf(stderr, "stairshot: %s\n\n%s", parsed.error.c_str(), app::Usage().c_str());
    return 2;
  }
  return app::RunGame(parsed.options);
}
