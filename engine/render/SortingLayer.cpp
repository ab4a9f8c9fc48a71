/*
 * Keeps one program-wide ordered list of layer names, where a name's index is its id and looking
 * up a new name grows the list.
 */
#include "engine/render/SortingLayer.hpp"

#include <algorithm>

namespace engine {

namespace {
std::vector<std::string>& Names() {
  static std::vector<std::string> names{"Default"};
  return names;
}
}  // namespace

// Replaces the whole list, so an id taken earlier may then stand for another name or none.
void SortingLayer::Define(std::vector<std::string> names) {
  if (names.empty()) names.push_back("Default");
  Names() = std::move(names);
}

// Among duplicate names the first position wins.
int SortingLayer::NameToID(const std::string& name) {
  auto& n = Names();
  auto it = std::find(n.begin(), n.end(), name);
  if (it != n.end()) return static_cast<int>(it - n.begin());
  n.push_back(name);
  return static_cast<int>(n.size()) - 1;
}

std::string SortingLayer::IDToName(int id) {
  auto& n = Names();
  return id >= 0 && id < static_cast<int>(n.size()) ? n[static_cast<size_t>(id)] : std::string();
}

const std::vector<std::string>& SortingLayer::layers() {
  return Names();
}

}  // namespace engine
