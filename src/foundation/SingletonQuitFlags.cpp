/*
 * Keeps a list of quit flags so they can be set back to false together.
 */
#include "foundation/SingletonQuitFlags.hpp"

#include <algorithm>
#include <vector>

namespace {
std::vector<bool*>& Flags() {
  static std::vector<bool*> flags;
  return flags;
}
}  // namespace

void SingletonQuitFlags::Track(bool* flag) {
  auto& all = Flags();
  // Each address is stored once and written through later, so a flag must outlive its tracking.
  if (std::find(all.begin(), all.end(), flag) == all.end()) all.push_back(flag);
}

void SingletonQuitFlags::ResetAllForTests() {
  for (bool* f : Flags()) *f = false;
}
